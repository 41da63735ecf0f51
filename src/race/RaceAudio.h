// The race's sounds and music, in one place: each goes to the long-lived audio manager when there
// is one (a race started straight from the command line may have none, and plays silently).
#pragma once

namespace snail::RaceAudio {

void PlayRunningMusic();
void DotPickup();
void WheelHit();
void Fart();
void Sneeze();

}  // namespace snail::RaceAudio
