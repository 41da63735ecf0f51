// Scalar helpers the game's motion code shares: clamping, ping-pong, critically damped smoothing.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Vector.h"

namespace snail::Mathf {

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// v wrapped into 0 … length.
inline float Repeat(float v, float length) { return Clamp(v - std::floor(v / length) * length, 0.0f, length); }
// Rises from 0 to length while v goes from 0 to length, falls back to 0 by 2·length, and repeats.
inline float PingPong(float v, float length) {
  float t = Repeat(v, length * 2);
  return length - std::fabs(t - length);
}

// Critically damped smoothing towards `target` (the usual game-engine smooth-damp): `velocity` is
// the running velocity kept by the caller, `smoothTime` roughly the seconds to reach the target,
// `dt` the step in seconds. No speed limit.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Do not overshoot the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

}  // namespace snail::Mathf
