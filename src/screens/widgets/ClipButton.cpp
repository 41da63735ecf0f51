// The clip buttons of the menus: the pressed look and the action of each number.
#include "screens/widgets/ClipButton.h"

#include "audio/AudioManager.h"
#include "common/ScreenNumber.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "screens/widgets/Persistent.h"
#include "screens/widgets/ScreenActions.h"

namespace snail {

namespace {

// The screen's manager for the numbers that act on their screen; a button placed on a screen
// without one does nothing.
template <class Actions>
Actions* ScreenManagerOf(int number) {
  Actions* found = nullptr;
  // Searches by interface and not by concrete class, so a button needs to know nothing of the
  // manager behind it. The first live component that implements the interface is taken. Every
  // failed cast sets the result back to null, so it is null after the loop if none matched.
  for (Component* c : Engine::Current().world().LiveComponents())
    if ((found = dynamic_cast<Actions*>(c))) break;
  if (!found) Log::Error("Button " + std::to_string(number) + " has no manager on this screen");
  return found;
}

}  // namespace

// Remembers the label's resting colour and place, which EndInteraction restores. A button without
// a label or clip still works and merely shows less.
void ClipButton::Awake() {
  MyButtonClip = GetComponent<Clip>();
  buttontText = GetComponentInChildren<TextLabel>(true);
  if (TextLabel* label = buttontText.get()) {
    origColor = label->color();
    const Transform& t = label->transform();
    OrigPosition = t.localPosition();
    const Vector3 scale = t.localScale();
    // The nudge goes right and down and grows with the label's scale: with a NudgeAmount of 10 and
    // a scale of 1 the label moves by 6 each way.
    PressedPosition = {OrigPosition.x + NudgeAmount * scale.x * 0.6f, OrigPosition.y - NudgeAmount * scale.y * 0.6f, 0};
  }
}

// The action runs on the press itself, after the pressed look and the click sound, and does not
// wait for the release.
void ClipButton::DetectInteraction() {
  if (Clip* clip = MyButtonClip.get()) clip->GotoAndStop(kPressedFrame);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundPlayer::SoundName::ButtonClick);
  if (TextLabel* label = buttontText.get()) {
    label->transform().SetLocalPosition(PressedPosition);
    label->SetColor(Color::White());
  }
  switch (ButtonNumber) {
    case kTwoPlayers:
      // Set before loading, so the next screen already finds the right mode.
      Persistent::is1p = false;
      Screens::Load(kVersus2PScreen);
      break;
    case kVersusBack:
      if (auto* vs = ScreenManagerOf<VersusScreenActions>(ButtonNumber)) vs->BackToMenu();
      break;
    case kNewProfile0:
    case kNewProfile1:
      // Turns the button number into a side, 0 or 1, which relies on the two numbers following
      // each other.
      if (auto* vs = ScreenManagerOf<VersusScreenActions>(ButtonNumber)) vs->CreateNew(ButtonNumber - kNewProfile0);
      break;
    case kSwap:
      if (auto* vs = ScreenManagerOf<VersusScreenActions>(ButtonNumber)) vs->Switch();
      break;
    case kStartRace:
      if (auto* vs = ScreenManagerOf<VersusScreenActions>(ButtonNumber)) {
        // With an empty list StartVS could only refuse, as no position is valid, so the button
        // leads to making a profile for side 0 instead.
        if (PrefsManager::playerProfileList.Count() > 0)
          vs->StartVS();
        else
          vs->CreateNew(0);
      }
      break;
    case kSaveProfile:
      if (auto* editor = ScreenManagerOf<ProfileScreenActions>(ButtonNumber)) editor->Save();
      break;
    case kProfileBack:
      if (auto* editor = ScreenManagerOf<ProfileScreenActions>(ButtonNumber)) editor->Back();
      break;
    case kHome:
      Screens::Load(kHomeScreen);
      break;
    case kOnePlayer:
      Persistent::is1p = true;
      Screens::Load(kVersus1PScreen);
      break;
    case kTutorial:
      Screens::Load(kTutorialScreen);
      break;
    case kTwoPhones:
      Screens::Load(kRoomScreen);
      break;
    case kRoomHost:
      if (auto* room = ScreenManagerOf<RoomScreenActions>(ButtonNumber)) room->Host();
      break;
    case kRoomJoin:
      if (auto* room = ScreenManagerOf<RoomScreenActions>(ButtonNumber)) room->Join();
      break;
    case kRoomTypeCode:
      if (auto* room = ScreenManagerOf<RoomScreenActions>(ButtonNumber)) room->TypeCode();
      break;
    case kRoomReady:
      if (auto* room = ScreenManagerOf<RoomScreenActions>(ButtonNumber)) room->Ready();
      break;
    case kRoomLeave:
      // Leaving needs no manager lookup, unlike the other room buttons.
      Persistent::Back();
      break;
    // A number without a case still gives the pressed look and the sound, but no action.
    default:
      break;
  }
}

// Undoes the look of the press only; whatever the button started goes on.
void ClipButton::EndInteraction() {
  if (Clip* clip = MyButtonClip.get()) clip->GotoAndStop(kReleasedFrame);
  if (TextLabel* label = buttontText.get()) {
    label->transform().SetLocalPosition(OrigPosition);
    label->SetColor(origColor);
  }
}

}  // namespace snail
