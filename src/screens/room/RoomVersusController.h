// The room's versus screen's controller: tells the friend's phone which profile this phone shows and
// when its player is ready, shows the friend's the same way, and says when the room is over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/widgets/ScreenActions.h"

namespace snail {

class Clip;
class GameObject;
class RoomRace;
class TextLabel;
class VSManager;

class RoomVersusController : public Behaviour<RoomVersusController>, public RoomScreenActions {
 public:
  // --- layout ---
  Ref<VSManager> Manager;
  Ref<GameObject> ReadyButton;
  Ref<TextLabel> ReadyText;  // where READY stood, once pressed
  Ref<GameObject> FriendSnail;
  Ref<GameObject> FriendUnknown;  // stands for the snail until the friend's is known
  Ref<Clip> FriendHelmet;
  Ref<TextLabel> FriendName;
  Ref<TextLabel> FriendState;
  Ref<TextLabel> Line;
  Ref<GameObject> HomeButton;

  // A player who made a profile and came back is still in the room; one who was ready stays so.
  void Start() override;
  void Update() override;
  // Ready with the profile shown; without a profile, the new profile screen opens for one.
  void Ready() override;

 private:
  void ShowReady(bool ready);
  // Both are ready: the race screen races the room's race.
  void StartRace(RoomRace& race);

  bool raceLoaded_ = false;
};

}  // namespace snail
