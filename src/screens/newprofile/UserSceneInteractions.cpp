// What each named button of the new profile screen does.
#include "screens/newprofile/UserSceneInteractions.h"

#include <string>

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "screens/widgets/ScreenActions.h"

namespace snail {

// Takes the first live component that implements ProfileScreenActions, so the buttons depend on
// that interface and not on AnimationManager. Each miss assigns null, which is what remains when
// there is no editor.
void UserSceneInteractions::Awake() {
  for (Component* c : Engine::Current().world().LiveComponents())
    if ((MyAnimationManager = dynamic_cast<ProfileScreenActions*>(c))) break;
}

void UserSceneInteractions::Act() {
  ProfileScreenActions* editor = MyAnimationManager;
  // The editor goes with its screen, as this button does; the screen's own list says it is there.
  if (!editor) return;
  using State = ProfileScreenActions::ScreenState;
  // Both flags are read before any action, and a tap runs one branch at most, so a tap that
  // changes the state can't also set off a button of the new state.
  const bool home = editor->myScreenState() == State::Home;
  const bool naming = editor->myScreenState() == State::NameScreen;
  auto play = [](SoundPlayer::SoundName sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
  };
  const std::string& name = gameObject().name();
  if (name == "DeleteButton") {
    // Home alone isn't enough here: the sweep also has to wait until the opening has finished.
    if (home && !editor->isOpeningActive()) editor->StartDeleteButton();
  } else if (name == "ColorLeft") {
    if (home) {
      editor->SwitchColor(-1);
      play(SoundPlayer::SoundName::TriangleClick);
    }
  } else if (name == "ColorRight") {
    if (home) {
      play(SoundPlayer::SoundName::TriangleClick);
      editor->SwitchColor(1);
    }
  } else if (name.starts_with(kColorDotPrefix) && name.size() == kColorDotPrefix.size() + 1) {
    if (home) {
      play(SoundPlayer::SoundName::TriangleClick);
      // PickColor turns the index into a relative step: with colour 2 chosen, dot 5 skips by 3 and
      // dot 0 by -2.
      editor->PickColor(name.back() - '0');
    }
  } else if (name == "BigSaveButton") {
    if (naming) {
      // OK and the close button make the same call; they differ only in the click sound.
      editor->SetToNameScreen(false);
      play(SoundPlayer::SoundName::ButtonClick);
    }
  } else if (name == "ExitNameScreen") {
    if (naming) editor->SetToNameScreen(false);
  } else if (name == "NameScreen") {
    if (home) editor->SetToNameScreen(true);
  } else if (name == "BigNameScreen") {
    if (naming) {
      editor->TypeInput();
      play(SoundPlayer::SoundName::ButtonClick);
    }
  }
  // "SaveButton" and every other name: nothing.
}

}  // namespace snail
