// The friend's snail as this phone draws it: the snapshots that came over the link, shown a little
// in the past so there is always one on either side (cubic between them, from positions and
// velocities), run on from the last velocity for a moment when they stop coming, and a correction
// blended in rather than jumped to.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "online/RaceMessage.h"

namespace snail {

struct SnapshotSmootherOptions {
  // Drawn this long behind the newest snapshot's time as it arrives on the least late link,
  // plus the spread of the recent lateness, at most maxDelay.
  double baseDelay = 0.1;
  double maxDelay = 0.3;
  // How fast the drawn time's lag follows the link (seconds per second), so it never jumps.
  double delaySlew = 0.1;
  // With no snapshot beyond the drawn time, the snail runs on from the last velocity this long,
  // then stands.
  double extrapolateFor = 0.25;
  // A snapshot that moves the drawn snail is blended in over this long; a move longer than
  // snapDistance (world units: a snail's length) is jumped to at once.
  double blendSeconds = 0.15;
  float snapDistance = 300;
  // The lateness of this many recent snapshots sets the delay.
  std::size_t lagWindow = 32;
};

class SnapshotSmoother {
 public:
  struct Drawn {
    float position = 0;
    float velocity = 0;
    SnailAnimState anim = SnailAnimState::Idle;
    std::uint8_t flags = 0;
  };

  explicit SnapshotSmoother(SnapshotSmootherOptions options = {}) : options_(options) {}

  // A snapshot of the friend's race time `sentAt`, arriving at this phone's race time `now`
  // (seconds). One no newer than the newest held is dropped.
  void Add(double sentAt, const race_message::Snapshot& snapshot, double now);
  // The snail to draw at `now`, called once a frame with `now` never going back.
  Drawn Sample(double now);
  // The friend's race time drawn at `now` (as of the last Sample).
  double drawnTime() const { return drawnTime_; }
  // The lateness seen so far is forgotten (the two clocks were set again, after a hold).
  void ForgetTiming();
  bool empty() const { return held_.empty(); }

 private:
  struct Held {
    double at;
    race_message::Snapshot snapshot;
  };
  Drawn Raw(double at) const;
  double TargetDelay() const;

  SnapshotSmootherOptions options_;
  std::deque<Held> held_;
  std::deque<double> lags_;
  std::optional<double> behind_;  // seconds the drawn time runs behind this phone's
  double lastNow_ = 0;
  double drawnTime_ = 0;
  bool sampled_ = false;
  // The correction being blended in: the drawn snail is `offset_` off the snapshots' line,
  // shrinking to nothing `blendSeconds` after `offsetSince_`.
  float offset_ = 0;
  double offsetSince_ = 0;
};

}  // namespace snail
