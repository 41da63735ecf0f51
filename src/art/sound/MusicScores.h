// The scores of the game's five music tracks.
#pragma once

#include "art/sound/Score.h"

namespace snail::sound {

// Home and highscores: a sunny C major tune, 136 bpm, 16 bars (28 s).
Song OpeningScore();
// Versus screens: a punchy F major tune, 132 bpm, 12 bars (22 s).
Song VSScore();
// The layer over VSScore on the versus and new-profile screens: same tempo, key, chords and
// length; bells, a triangle arpeggio, shaker and claps.
Song NewUserScore();
// The race: a driving G major tune, 152 bpm, 16 bars (25 s).
Song RunningScore();
// The win screen: a D major fanfare, 116 bpm, 8 bars (17 s).
Song WinningScore();

}  // namespace snail::sound
