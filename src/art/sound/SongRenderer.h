// Plays a score into one seamless pass of its loop.
#pragma once

#include <vector>

#include "art/sound/Pcm.h"
#include "art/sound/Score.h"

namespace snail::sound {

// One pass of the song (Song::frames() frames per channel), not yet brought to a loudness. Everything that rings past
// the end — note tails, echoes — is folded back onto the start, exactly as it sounds when the loop repeats, so the loop
// point has no click or gap.
Stereo RenderSong(const Song& song);

}  // namespace snail::sound
