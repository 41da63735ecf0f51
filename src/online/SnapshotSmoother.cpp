// The friend's snail, smoothed.
#include "online/SnapshotSmoother.h"

#include <algorithm>
#include <cmath>

namespace snail {

void SnapshotSmoother::Add(double sentAt, const race_message::Snapshot& snapshot, double now) {
  if (!held_.empty() && sentAt <= held_.back().at) return;
  lags_.push_back(now - sentAt);
  while (lags_.size() > options_.lagWindow) lags_.pop_front();
  // Where the snail was being drawn, before and after this snapshot: the difference is blended away.
  const float before = sampled_ ? Raw(drawnTime_).position : 0;
  held_.push_back({sentAt, snapshot});
  if (!sampled_) return;
  const float moved = Raw(drawnTime_).position - before;
  const float current =
      offset_ * static_cast<float>(std::max(0.0, 1 - (lastNow_ - offsetSince_) / options_.blendSeconds));
  offset_ = current - moved;
  offsetSince_ = lastNow_;
  if (std::fabs(offset_) > options_.snapDistance) offset_ = 0;
}

double SnapshotSmoother::TargetDelay() const {
  if (lags_.empty()) return options_.baseDelay;
  const auto [least, most] = std::minmax_element(lags_.begin(), lags_.end());
  return std::min(options_.maxDelay, options_.baseDelay + (*most - *least));
}

SnapshotSmoother::Drawn SnapshotSmoother::Sample(double now) {
  const double step = sampled_ ? std::max(0.0, now - lastNow_) : 0;
  // How far behind this phone's time the snail is drawn: the least lateness of the recent
  // snapshots and the delay over it. It follows the link slowly, so the drawn time never jumps.
  if (!lags_.empty()) {
    const double target = *std::min_element(lags_.begin(), lags_.end()) + TargetDelay();
    if (!behind_) behind_ = target;
    const double reach = options_.delaySlew * step;
    *behind_ += std::clamp(target - *behind_, -reach, reach);
  }
  lastNow_ = now;
  drawnTime_ = std::max(sampled_ ? drawnTime_ : -1e300, now - behind_.value_or(options_.baseDelay));
  sampled_ = true;
  // Nothing older than a second before the drawn time is needed (but the two around it).
  while (held_.size() > 2 && held_[1].at < drawnTime_ - 1) held_.pop_front();
  Drawn drawn = Raw(drawnTime_);
  const double age = now - offsetSince_;
  if (age < options_.blendSeconds) drawn.position += offset_ * static_cast<float>(1 - age / options_.blendSeconds);
  return drawn;
}

SnapshotSmoother::Drawn SnapshotSmoother::Raw(double at) const {
  if (held_.empty()) return {};
  auto shown = [](const Held& h, float position, float velocity) {
    return Drawn{position, velocity, h.snapshot.anim, h.snapshot.flags};
  };
  const Held& first = held_.front();
  if (at <= first.at) return shown(first, first.snapshot.position, 0);
  const Held& last = held_.back();
  if (at >= last.at) {
    const double run = std::min(at - last.at, options_.extrapolateFor);
    const bool running = at - last.at < options_.extrapolateFor;
    return shown(last, last.snapshot.position + last.snapshot.velocity * static_cast<float>(run),
                 running ? last.snapshot.velocity : 0);
  }
  const auto after = std::upper_bound(held_.begin(), held_.end(), at, [](double t, const Held& h) { return t < h.at; });
  const Held& b = *after;
  const Held& a = *(after - 1);
  const double span = b.at - a.at;
  // A jump the velocities do not explain (the snail was thrown) is not smeared over the span.
  const double expected = a.snapshot.position + (a.snapshot.velocity + b.snapshot.velocity) / 2 * span;
  if (std::fabs(b.snapshot.position - expected) > options_.snapDistance)
    return shown(a, a.snapshot.position + a.snapshot.velocity * static_cast<float>(at - a.at), a.snapshot.velocity);
  // Cubic Hermite between the two, the velocities scaled to the span.
  const double s = (at - a.at) / span;
  const double s2 = s * s, s3 = s2 * s;
  const double p0 = a.snapshot.position, p1 = b.snapshot.position;
  const double m0 = a.snapshot.velocity * span, m1 = b.snapshot.velocity * span;
  const double position =
      (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
  const double slope =
      ((6 * s2 - 6 * s) * p0 + (3 * s2 - 4 * s + 1) * m0 + (-6 * s2 + 6 * s) * p1 + (3 * s2 - 2 * s) * m1) / span;
  return shown(a, static_cast<float>(position), static_cast<float>(slope));
}

void SnapshotSmoother::ForgetTiming() {
  lags_.clear();
  behind_.reset();
}

}  // namespace snail
