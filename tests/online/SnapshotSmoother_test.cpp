// The friend's snail drawn from snapshot streams as links deliver them: late and uneven streams
// draw it where it was, moving smoothly; a stream that stops runs it on briefly and stands it; a
// small correction is blended in and a big one jumped to; its moves show at their own time.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <random>

#include "online/SnapshotSmoother.h"

namespace snail {
namespace {

using race_message::Snapshot;

constexpr double kFrame = 1.0 / 60;
constexpr double kSnapshotEvery = 1.0 / 15;

// A snail pushed on and off: its speed swings between 100 and 500 units a second.
double Position(double t) { return 300 * t - 100 * std::cos(2 * t); }
double Velocity(double t) { return 300 + 200 * std::sin(2 * t); }

// Snapshots of `truth` sent 15 a second from time 0, each arriving `delay` plus up to `jitter`
// later (in order, as TCP delivers them), played into the smoother frame by frame until `until`.
// `onFrame` sees each frame's time and drawing.
struct Stream {
  double delay = 0;
  double jitter = 0;
  double stopsAt = 1e9;  // no snapshot is sent from then on
  std::function<Snapshot(double)> truth = [](double t) {
    return Snapshot{static_cast<float>(Position(t)), static_cast<float>(Velocity(t)), SnailAnimState::Forward, 0};
  };

  void Play(SnapshotSmoother& smoother, double until,
            const std::function<void(double, const SnapshotSmoother::Drawn&)>& onFrame) const {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> extra(0, jitter);
    std::deque<std::pair<double, double>> inFlight;  // arrival, sent
    double nextSend = 0, lastArrival = 0;
    for (double now = 0; now <= until; now += kFrame) {
      for (; nextSend <= now && nextSend < stopsAt; nextSend += kSnapshotEvery) {
        lastArrival = std::max(lastArrival, nextSend + delay + extra(random));
        inFlight.emplace_back(lastArrival, nextSend);
      }
      while (!inFlight.empty() && inFlight.front().first <= now) {
        smoother.Add(inFlight.front().second, truth(inFlight.front().second), now);
        inFlight.pop_front();
      }
      onFrame(now, smoother.Sample(now));
    }
  }
};

TEST(SnapshotSmoother, LateAndUnevenStreamsDrawTheSnailWhereItWasAndMovingSmoothly) {
  const Stream cases[] = {{0, 0}, {0.05, 0.02}, {0.15, 0.05}, {0.3, 0.1}, {0.1, 0.25}};
  for (const Stream& stream : cases) {
    SCOPED_TRACE(::testing::Message() << "delay " << stream.delay << " jitter " << stream.jitter);
    SnapshotSmoother smoother;
    double previous = 0, worstError = 0, worstStep = 0, worstBehind = 0;
    stream.Play(smoother, 10, [&](double now, const SnapshotSmoother::Drawn& drawn) {
      if (now > 1.5) {
        const double t = smoother.drawnTime();
        worstError = std::max(worstError, std::fabs(drawn.position - Position(t)));
        // Each frame moves it as far as the snail moved in a frame, give or take.
        worstStep = std::max(worstStep, std::fabs((drawn.position - previous) - Velocity(t) * kFrame));
        worstBehind = std::max(worstBehind, now - t);
      }
      previous = drawn.position;
    });
    EXPECT_LT(worstError, 2.0) << "units off where the snail was at the drawn time";
    EXPECT_LT(worstStep, 1.0) << "units of unevenness from one frame to the next";
    EXPECT_LE(worstBehind, stream.delay + stream.jitter + 0.3 + 1e-6) << "seconds behind the friend";
  }
}

TEST(SnapshotSmoother, AStreamThatStopsRunsTheSnailOnBrieflyThenStandsIt) {
  Stream stream;
  stream.delay = 0.1;
  stream.stopsAt = 3;
  SnapshotSmoother smoother;
  const double lastSent = (std::ceil(3 / kSnapshotEvery) - 1) * kSnapshotEvery;  // the last before 3 s
  SnapshotSmoother::Drawn end;
  stream.Play(smoother, 6, [&](double, const SnapshotSmoother::Drawn& drawn) { end = drawn; });
  EXPECT_NEAR(end.position, Position(lastSent) + Velocity(lastSent) * 0.25, 0.5);
  EXPECT_EQ(end.velocity, 0);
}

TEST(SnapshotSmoother, ASmallCorrectionIsBlendedInAndABigOneJumpedTo) {
  // The snail stops dead at 4 s (the drawn one runs on and must come back), or is thrown 2000
  // units back at 4 s (jumped to).
  struct Case {
    const char* what;
    double jump;
    bool blended;
  };
  for (const Case& c : {Case{"stops", 0, true}, Case{"thrown back", -2000, false}}) {
    SCOPED_TRACE(c.what);
    Stream stream;
    stream.delay = 0.2;
    stream.jitter = 0.25;
    stream.truth = [&](double t) {
      const bool after = t >= 4;
      const double p = after ? Position(4) + c.jump : Position(t);
      return Snapshot{static_cast<float>(p), after ? 0.0f : static_cast<float>(Velocity(t)), SnailAnimState::Idle, 0};
    };
    // Drawn with no delay, so that it always runs ahead of the snapshots and must be corrected.
    SnapshotSmoother smoother({.baseDelay = 0, .maxDelay = 0});
    double previous = 0, biggestStep = 0;
    stream.Play(smoother, 6, [&](double now, const SnapshotSmoother::Drawn& drawn) {
      if (now > 1) biggestStep = std::max(biggestStep, std::fabs(drawn.position - previous));
      previous = drawn.position;
    });
    EXPECT_NEAR(previous, Position(4) + c.jump, 0.01) << "it ends where the snail is";
    if (c.blended)
      EXPECT_LT(biggestStep, 12) << "no frame jumps";
    else
      EXPECT_GT(biggestStep, 1000) << "it jumps there at once";
  }
}

TEST(SnapshotSmoother, AMoveShowsAtItsOwnTimeOnTheDrawnLine) {
  Stream stream;
  stream.delay = 0.15;
  stream.truth = [](double t) {
    return Snapshot{0, 0, t >= 2 ? SnailAnimState::Hide : SnailAnimState::Idle,
                    t >= 2 ? Snapshot::kHidden : std::uint8_t{0}};
  };
  SnapshotSmoother smoother;
  stream.Play(smoother, 4, [&](double, const SnapshotSmoother::Drawn& drawn) {
    const bool hidden = smoother.drawnTime() >= 2 + kSnapshotEvery / 2;
    if (std::fabs(smoother.drawnTime() - 2) > kSnapshotEvery) {
      EXPECT_EQ(drawn.anim, hidden ? SnailAnimState::Hide : SnailAnimState::Idle) << smoother.drawnTime();
      EXPECT_EQ(drawn.flags, hidden ? Snapshot::kHidden : 0) << smoother.drawnTime();
    }
  });
}

}  // namespace
}  // namespace snail
