// The race's sounds and music, in one place: each goes to the long-lived audio manager, and a race
// built without one (a test's bare screen) plays silently.
#pragma once

#include "audio/SoundPlayer.h"

namespace snail::RaceAudio {

void PlayRunningMusic();
void DotPickup();
void WheelHit();
void Fart();
void Sneeze();
void Action(SoundPlayer::ActionSound action);

}  // namespace snail::RaceAudio
