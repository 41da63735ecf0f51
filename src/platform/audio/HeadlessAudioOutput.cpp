// The sound output of headless runs: records every start.
#include "platform/audio/HeadlessAudioOutput.h"

#include <memory>

#include "platform/core/Engine.h"

namespace snail {

// Hands the engine ownership of a new output, keeping a reference taken before the move, and picks
// recorded starts by clip name as copies, which later starts or a Clear leave unchanged.
HeadlessAudioOutput& HeadlessAudioOutput::Install(Engine& engine) {
  auto output = std::make_unique<HeadlessAudioOutput>(engine);
  HeadlessAudioOutput& ref = *output;
  engine.InstallSystem<AudioOutput>(std::move(output));
  return ref;
}

std::vector<PlaybackEvent> HeadlessAudioOutput::StartsOf(std::string_view clipName) const {
  std::vector<PlaybackEvent> found;
  for (const PlaybackEvent& e : started_)
    if (e.clip && e.clip->name() == clipName) found.push_back(e);
  return found;
}

}  // namespace snail
