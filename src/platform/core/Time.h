// The three clocks of the game: the frame's elapsed time, the time since start, the fixed step.
#pragma once

#include <cstdint>

namespace snail {

// Owned by the Engine, advanced once per frame. Read through Time's static functions.
struct Clock {
  float deltaTime = 0;                  // seconds of game time the current frame covers
  double time = 0;                      // seconds of game time since the program started (never reset)
  float fixedDeltaTime = 1.0f / 60.0f;  // seconds per physics step
  std::int64_t frameCount = 0;          // frames begun since start
};

class Time {
 public:
  // Seconds of game time the current frame covers.
  static float deltaTime();
  // Seconds of game time since the program started; starts at 0 and never resets on a screen load.
  static float time();
  // The same, in double precision.
  static double timeAsDouble();
  // Seconds per physics step (1/60).
  static float fixedDeltaTime();
  static std::int64_t frameCount();
};

}  // namespace snail
