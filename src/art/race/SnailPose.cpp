// The snail's pose in each frame of its clip.
#include "art/race/SnailPose.h"

#include <cmath>

namespace snail::RaceArt {

namespace {
constexpr float kPi = 3.14159265f;

// Where `frame` lies in its sequence: 0 at the start frame, 1 at the end frame.
float Phase(FrameNumber frame, const SnailSequence& s) {
  return s.end == s.start ? 0 : static_cast<float>(frame - s.start) / static_cast<float>(s.end - s.start);
}
float Bump(float t) { return std::sin(t * kPi); }
}  // namespace

SnailPose PoseAt(FrameNumber frame) {
  SnailPose p;
  for (const SnailSequence& s : kSnailSequences) {
    if (frame < s.start || frame > s.end) continue;
    const float t = Phase(frame, s);
    const std::string_view name = s.name;
    if (name == "idle") {
      p.bob = 2 * std::sin(t * 2 * kPi);
      p.stretchY = 1 + 0.02f * std::sin(t * 2 * kPi);
      p.blink = (t > 0.8f && t < 0.9f) ? 1 : 0;
    } else if (name == "forward ") {
      p.stretchX = 1 + 0.18f * Bump(t);
      p.stretchY = 1 - 0.12f * Bump(t);
      p.headTilt = -8 * Bump(t);
    } else if (name == "sneeze_01") {
      // Builds up, then the head snaps back at the push (frame 67) with a spray.
      const float push = Phase(67, s);
      p.headTilt = t < push ? 12 * t / push : 20 * (1 - (t - push) / (1 - push));
      p.eyesWide = t < push ? t / push : 0;
      p.spray = t >= push ? (t - push) / (1 - push) : -1;
    } else if (name == "fart") {
      // Squashes, then jolts forward with a cloud behind at the push (frame 93).
      const float push = Phase(93, s);
      p.stretchY = t < push ? 1 - 0.15f * t / push : 1 + 0.1f * Bump((t - push) / (1 - push));
      p.stretchX = t < push ? 1 + 0.08f * t / push : 1.15f - 0.15f * (t - push) / (1 - push);
      p.cloud = t >= push ? (t - push) / (1 - push) : -1;
    } else if (name == "hide") {
      p.hidden = t;
      p.shellWobble = 6 * std::sin(t * 4 * kPi) * (1 - t * 0.5f);
    } else if (name == "unhide") {
      p.hidden = 1 - t;
      p.shellWobble = 4 * std::sin(t * 3 * kPi);
    } else if (name == "panic") {
      p.eyesWide = 1;
      p.shake = 4 * std::sin(t * 22 * kPi);
      p.headTilt = 10 * std::sin(t * 10 * kPi);
    } else if (name == "charging") {
      p.stretchY = 0.9f;
      p.stretchX = 1.06f;
      p.glow = 0.5f + 0.5f * std::sin(t * 4 * kPi);
    } else if (name == "break") {
      p.stretchX = 1.25f - 0.25f * t;
      p.stretchY = 0.85f + 0.15f * t;
      p.dash = 1 - t;
    }
    break;
  }
  return p;
}

}  // namespace snail::RaceArt
