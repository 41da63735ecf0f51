// Writes a real session's touches, keys and typed text as a replay, line by line as they happen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/input/InputEvent.h"

namespace snail {

// Each line goes to the file at once, so a session that ends in a crash keeps its input up to it.
// Recorded: fingers (the desktop mouse is finger 0), keys and typed text. The development host's
// mouse handlers and a phone's screen keyboard edits are not.
class SessionRecorder {
 public:
  // Opens (and empties) the file and writes the session's seed; check isOpen().
  SessionRecorder(const std::filesystem::path& file, std::uint32_t seed);

  bool isOpen() const { return out_.is_open() && out_.good(); }
  // One event, seen by the frame at `time` (Clock::unscaledTime, which runs on under an ad).
  void Record(const InputEvent& event, double time);

 private:
  std::ofstream out_;
};

}  // namespace snail
