// The game's one source of randomness: seedable, so every headless run can be reproduced.
#pragma once

#include <cstdint>
#include <random>

namespace snail {

// A Mersenne Twister with our own mapping to ranges, so a seed gives the same numbers with every
// standard library.
class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 5489u) : gen_(seed) {}
  void Seed(std::uint32_t seed) { gen_.seed(seed); }

  // A whole number in min … max−1 (max excluded); min when max ≤ min.
  int RangeInt(int min, int max);
  // A float in min … max, both ends included.
  float RangeFloat(float min, float max);
  // A float in 0 … 1, both ends included.
  float Value();

 private:
  std::mt19937 gen_;
};

// Static access to the running engine's source, in the form the game code uses.
class Random {
 public:
  // A whole number in min … max−1 (max excluded); min when max ≤ min.
  static int Range(int min, int max);
  // A float in min … max, both ends included.
  static float Range(float min, float max);
  static float value();
  static void InitState(std::uint32_t seed);
};

}  // namespace snail
