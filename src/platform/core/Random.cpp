// The game's one source of randomness.
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace snail {

int RandomSource::RangeInt(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Reject the top of the generator's range so every value is equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r;
  do {
    r = gen_();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value() {
  // 24 random bits onto 0 … 1 with both ends reachable.
  return static_cast<float>(gen_() >> 8) / 16777215.0f;
}

float RandomSource::RangeFloat(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) { return Engine::Current().random().RangeInt(min, max); }
float Random::Range(float min, float max) { return Engine::Current().random().RangeFloat(min, max); }
float Random::value() { return Engine::Current().random().Value(); }
void Random::InitState(std::uint32_t seed) { Engine::Current().random().Seed(seed); }

}  // namespace snail
