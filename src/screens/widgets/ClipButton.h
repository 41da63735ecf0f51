// A menu button drawn by an animation clip (frame 1 released, frame 2 pressed) with an optional
// label that is nudged and whitened while pressed; its number says where it leads.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace snail {

class Clip;
class TextLabel;

class ClipButton : public Behaviour<ClipButton> {
 public:
  // Numbers: 0 two players, 1 versus back to menu, 2/3 new profile on side 0/1, 4 swap, 5 race,
  // 6 save profile, 7 leave the new profile screen, 8 home, 9 one player, 10 tutorial, 11 two phones,
  // 12 host a room, 13 join one, 14 type the room's code, 15 ready on the room's versus screen, 16 leave
  // the room for home.
  enum Number : int {
    kTwoPlayers = 0,
    kVersusBack = 1,
    kNewProfile0 = 2,
    kNewProfile1 = 3,
    kSwap = 4,
    kStartRace = 5,
    kSaveProfile = 6,
    kProfileBack = 7,
    kHome = 8,
    kOnePlayer = 9,
    kTutorial = 10,
    kTwoPhones = 11,
    kRoomHost = 12,
    kRoomJoin = 13,
    kRoomTypeCode = 14,
    kRoomReady = 15,
    kRoomLeave = 16,
  };
  static constexpr int kReleasedFrame = 1;
  static constexpr int kPressedFrame = 2;

  Ref<TextLabel> buttontText;  // the first label among the children, if any
  int ButtonNumber = 0;        // layout
  Ref<Clip> MyButtonClip;
  Vector3 OrigPosition;
  Vector3 PressedPosition;
  Color origColor;
  float NudgeAmount = 10;

  void Awake() override;
  void DetectInteraction();
  void EndInteraction();
  void OnTouchDown() override { DetectInteraction(); }
  void OnMouseDown() override { DetectInteraction(); }
  void OnTouchUp() override { EndInteraction(); }
  void OnMouseUp() override { EndInteraction(); }
};

}  // namespace snail
