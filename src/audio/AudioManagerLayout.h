// The audio manager's object as every screen layout that holds it builds it.
#pragma once

#include "art/sound/SoundBank.h"
#include "audio/AudioManager.h"
#include "platform/core/Transform.h"

namespace snail {

// Makes the object "AudioManager": the effects' source, the manager and its two players, with the
// two looping music sources on the children "Music" (the main track) and "MusicLayer" (the layer,
// silent until a fade brings it in). The effects' source comes first, so the sound player's
// look-up of the source on its own object finds it. Call it inside a screen's builder.
AudioManager& CreateAudioManager(const SoundSet& sounds, Transform* parent = nullptr);

}  // namespace snail
