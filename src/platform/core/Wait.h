// What a routine can wait for: `co_await wait::seconds(0.5f);`
#pragma once

#include <functional>

namespace snail::wait {

// Resumes in the first frame at which at least `s` seconds of game time have passed since the wait
// began; never in the frame it began.
struct Seconds {
  float seconds;
};
// Resumes in the next frame's routine pass.
struct Frame {};
// Goes on at once when the condition already holds, else in the first routine pass where it holds.
struct Until {
  std::function<bool()> condition;
};
// Goes on at once when the condition does not hold, else in the first routine pass where it fails.
struct WhileTrue {
  std::function<bool()> condition;
};

inline Seconds seconds(float s) { return {s}; }
inline Frame frame() { return {}; }
inline Until until(std::function<bool()> condition) { return {std::move(condition)}; }
inline WhileTrue whileTrue(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace snail::wait
