// The race screen racing a friend's phone: puts the friend's lane in a RemoteLane, feeds this
// phone's snail to the RoomRace and the friend's back to its lane, lets only the host's falcon and
// bonus keep time (their choices go to the friend), reports this phone's bonus touches and
// crossing, and applies the host's word: go, the dive, the pickup, the winner. While the link is
// quiet the game stands with "WAITING FOR YOUR FRIEND"; a race that ends with no winner goes to
// OnEnded with its one line.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Statics.h"

namespace snail {

class BonusBehavior;
class BonusManager;
class FalController;
class FinishLine;
class PlayerSlot;
struct RaceMessage;
class RemoteLane;
class RoomRace;
class TextLabel;
class gameManager;

class RoomRaceDriver : public Behaviour<RoomRaceDriver> {
 public:
  // The race the next race screen runs against a friend (its owner keeps it alive), or none: a
  // race on one phone. Taken by the screen that loads.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline RoomRace* Pending = nullptr;
  static void ResetStatics() { Pending = nullptr; }
  static inline const bool registered_ = Statics::Register("RoomRaceDriver", ResetStatics);

  RoomRace* race = nullptr;
  Ref<gameManager> controller;  // layout
  Ref<FalController> falcon;    // layout
  Ref<BonusManager> bonus;      // layout
  Ref<BonusBehavior> pickup;    // layout
  Ref<FinishLine> finishLine;   // layout
  Ref<TextLabel> waiting;       // layout: shown while the race is held
  // The race ended with no winner: the line to show the player (the layout goes home with it).
  std::function<void(const std::string& line)> OnEnded;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  PlayerSlot* Slot(int lane) const;
  void Apply(const RaceMessage& message);
  void Hold(bool held);

  Ref<RemoteLane> remote_;
  bool holding_ = false;
  bool ended_ = false;
};

}  // namespace snail
