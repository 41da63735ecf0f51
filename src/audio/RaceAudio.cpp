// The race's sounds and music.
#include "audio/RaceAudio.h"

#include "audio/AudioManager.h"

namespace snail::RaceAudio {

namespace {
// Sends each race sound to whichever audio manager is live at the moment of the call, looked up
// anew by WithManager so that no pointer is kept between calls.
template <class F>
void WithManager(F f) {
  if (AudioManager* audio = AudioManager::Instance()) f(*audio);
}
}  // namespace

void PlayRunningMusic() {
  // Safe to repeat: PlayMusic does not restart a clip the main source already holds.
  WithManager([](AudioManager& a) { a.PlayMusic(MusicPlayer::MusicTrack::Running); });
}
void DotPickup() {
  WithManager([](AudioManager& a) { a.PlaySound(SoundPlayer::SoundName::DotPickup); });
}
void WheelHit() {
  WithManager([](AudioManager& a) { a.PlaySound(SoundPlayer::SoundName::WheelHit); });
}
void Fart() {
  WithManager([](AudioManager& a) { a.Fart(); });
}
void Sneeze() {
  WithManager([](AudioManager& a) { a.Sneeze(); });
}
void Action(SoundPlayer::ActionSound action) {
  WithManager([action](AudioManager& a) { a.PlayAction(action); });
}

}  // namespace snail::RaceAudio
