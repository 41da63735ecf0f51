// The sound output of headless runs: plays nothing, keeps time and state, and records every start
// so tests can assert what would have been heard.
#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace snail {

class HeadlessAudioOutput : public AudioOutput {
 public:
  using AudioOutput::AudioOutput;

  // Installs a fresh one as the engine's output; do it before any audio source is live.
  static HeadlessAudioOutput& Install(Engine& engine);

  // Every Play and one-shot since the start (or the last Clear), in call order.
  const std::vector<PlaybackEvent>& started() const { return started_; }
  // The starts of the clip with this name.
  std::vector<PlaybackEvent> StartsOf(std::string_view clipName) const;
  void Clear() { started_.clear(); }

 protected:
  void Started(const PlaybackEvent& event) override { started_.push_back(event); }

 private:
  std::vector<PlaybackEvent> started_;
};

}  // namespace snail
