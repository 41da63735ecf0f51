// Sampling of keyframe tracks.
#include "platform/render/KeyframeClip.h"

namespace snail {

namespace {

// Samples a track by finding the two keys around a time and blending them with the Lerp for the
// value's type. Sample reads the first key at once, so callers must rule out an empty track, as
// Animator::Apply does.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }

// Keys are taken in time order as given.
template <class T>
T Sample(const std::vector<Keyframe<T>>& keys, float seconds, bool eased) {
  if (seconds <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Keyframe<T>& a = keys[i - 1];
    const Keyframe<T>& b = keys[i];
    // Being strict, this lets the later of two keys at the same time win at that moment.
    if (seconds < b.time) {
      float t = b.time > a.time ? (seconds - a.time) / (b.time - a.time) : 1.0f;
      // Smoothstep: 0.25 becomes 0.0625 × 2.5 = 0.15625.
      if (eased) t = t * t * (3 - 2 * t);
      return Lerp(a.value, b.value, t);
    }
  }
  return keys.back().value;
}

}  // namespace

Vector3 KeyframeClip::PositionAt(float seconds) const { return Sample(localPosition, seconds, eased); }

float KeyframeClip::OrthographicSizeAt(float seconds) const { return Sample(orthographicSize, seconds, eased); }

}  // namespace snail
