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
  // While paused (a full-screen advertisement over the game) the frame loop runs on but game time
  // stands still: deltaTime is 0, time stays, no physics step runs and the game reads a fixed step
  // of 0, so the counters that add it per frame stop too.
  bool paused = false;
  float unscaledDeltaTime = 0;  // real seconds the current frame covers, paused or not
  double unscaledTime = 0;      // the sum of unscaledDeltaTime: seconds since start, paused or not
};

class Time {
 public:
  // Seconds of game time the current frame covers.
  static float deltaTime();
  // Seconds of game time since the program started; starts at 0 and never resets on a screen load.
  static float time();
  // The same, in double precision.
  static double timeAsDouble();
  // Seconds per physics step (1/60); 0 while the game's clock is paused.
  static float fixedDeltaTime();
  // Seconds the current frame covers, also while the game's clock is paused.
  static float unscaledDeltaTime();
  static std::int64_t frameCount();
};

}  // namespace snail
