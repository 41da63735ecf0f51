// The race's sounds and music, in one place: each goes to the long-lived audio manager, and a race
// built without one (a test's bare screen) plays silently.
#pragma once

namespace snail::RaceAudio {

void PlayRunningMusic();
void DotPickup();
void WheelHit();
void Fart();
void Sneeze();

}  // namespace snail::RaceAudio
