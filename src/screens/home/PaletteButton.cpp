// The colour-blind palette button: a press toggles the stored setting.
#include "screens/home/PaletteButton.h"

#include "audio/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "profiles/PrefsManager.h"

namespace snail {

// Flips the stored setting and then redraws from it: Show takes its picture from PrefsManager, not
// from an argument, so the write has to come before the call, and Start can use Show for the
// opening picture too.
void PaletteButton::Toggle() {
  const bool on = !PrefsManager::GetColorBlindPalette();
  PrefsManager::SetColorBlindPalette(on);
  Log::Info(on ? "Colour-blind palette on" : "Colour-blind palette off");
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundPlayer::SoundName::ButtonClick);
  Show();
}

void PaletteButton::Show() {
  if (Sprite* sprite = GetComponent<Sprite>())
    sprite->SetPicture(PrefsManager::GetColorBlindPalette() ? OnPicture : OffPicture);
}

}  // namespace snail
