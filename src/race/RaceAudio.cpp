// The race's sounds and music.
#include "race/RaceAudio.h"

namespace snail::RaceAudio {

// The audio manager plugs in here: AudioManager::Instance() → PlayMusic(Running),
// PlaySound(DotPickup / WheelHit), Fart(), Sneeze().
void PlayRunningMusic() {}
void DotPickup() {}
void WheelHit() {}
void Fart() {}
void Sneeze() {}

}  // namespace snail::RaceAudio
