// A person as the tuning tests model one: stops the colour bar at a random moment, then taps five
// times a second, holds on at a barrier until it breaks, and lets go while the falcon threatens.
#pragma once

#include <optional>
#include <random>

#include "support/race/HazardRace.h"

namespace snail::test {

class ScriptedPerson {
 public:
  static constexpr int kTapFrames = 12;      // five taps a second
  static constexpr int kHoldFrames = 6;      // each tap held for a tenth of a second
  static constexpr int kLatestBarStop = 90;  // frames after the race screen is shown

  ScriptedPerson(HazardRace& race, int lane, std::uint32_t seed) : race_(race), lane_(lane) {
    std::mt19937 random(seed);
    firstTap_ = std::uniform_int_distribution<int>(0, kLatestBarStop)(random);
  }

  // Plays the frame about to be stepped.
  void Frame() {
    const int frame = frame_++;
    if (frame < firstTap_) return;
    SnailController& snail = race_.snail(lane_);
    const bool tapping = race_.slot(lane_).CurrentControllerType == PlayerSlot::ControllerType::Button;
    const bool atBarrier = tapping && snail.isFacingBarrier;
    const int phase = (frame - firstTap_) % kTapFrames;
    if (atBarrier) {
      if (!down_) Press();
      holding_ = true;
      return;
    }
    if (down_ && (holding_ || phase == kHoldFrames)) Release();
    holding_ = false;
    if (!down_ && phase == 0 && !snail.isThreatened) Press();
  }

 private:
  void Press() {
    race_.PressButton(lane_, kFinger + lane_);
    down_ = true;
  }
  void Release() {
    race_.ReleaseButton(lane_, kFinger + lane_);
    down_ = false;
  }

  static constexpr int kFinger = 1;
  HazardRace& race_;
  int lane_;
  int firstTap_ = 0;
  int frame_ = 0;
  bool down_ = false;
  bool holding_ = false;
};

}  // namespace snail::test
