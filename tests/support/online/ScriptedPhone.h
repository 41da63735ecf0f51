// A phone of a two-phone race without a race screen, for the tests: its room link and race, and a
// scripted person playing its lane at a steady pace on a clock the test can skip ahead.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <variant>

#include "online/RoomLink.h"
#include "online/RoomRace.h"

namespace snail::test {

// A frame, and the length of the scripted race in world units from the start.
inline constexpr double kFrame = 1.0 / 60;
inline constexpr float kFinish = 1400;
// The falcon throws its snail back at this speed for this long.
inline constexpr float kThrowSpeed = -600;
inline constexpr std::uint32_t kThrowTicks = 30;

// Seconds on both links' clocks: the real clock, plus time a test skips through a cut.
struct TestClock {
  double skipped = 0;
  double operator()() const {
    return skipped + std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

// One phone: its link, its race, and a scripted person playing its lane at a steady pace, who
// touches a bonus `reaction` ticks after it appears.
struct Phone {
  using Snapshot = race_message::Snapshot;
  Phone(TestClock& testClock, float lanePace, std::uint32_t ticksToTouch)
      : link(RoomLinkOptions{.clock = [&testClock] { return testClock(); }}),
        pace(lanePace),
        reaction(ticksToTouch),
        clock(testClock) {}

  RoomLink link;
  std::optional<RoomRace> race;
  float position = 0, pace;
  std::uint32_t reaction;
  TestClock& clock;
  std::optional<std::uint32_t> touchAt, crossedAt, thrownUntil;
  std::optional<RaceMessage> lastApplied;
  bool sawHeld = false;
  // How far the friend's drawn snail moved in the frame that moved it most, while both ran.
  float friendDrawn = 0, biggestFriendStep = 0;

  void Begin() {
    RoomRaceOptions options;
    options.clock = [this] { return clock(); };
    race.emplace(link, options);
  }

  void Frame() {
    const bool running = race->state() == RoomRaceState::Running;
    const bool thrown = thrownUntil && race->tick() < *thrownUntil;
    const float speed = running ? (thrown ? kThrowSpeed : pace) : 0;
    position = std::max(0.0f, position + speed * static_cast<float>(kFrame));
    race->Update(kFrame, Snapshot{position, speed, SnailAnimState::Forward, 0});
    while (std::optional<RaceMessage> message = race->Next()) Apply(*message);
    if (race->state() == RoomRaceState::Held) sawHeld = true;
    if (race->state() != RoomRaceState::Running) return;
    if (touchAt && race->tick() >= *touchAt) {
      race->ReportBonusTouched();
      touchAt.reset();
    }
    if (!crossedAt && position >= kFinish) {
      crossedAt = race->tick();
      race->ReportCrossed();
    }
    const float drawn = race->friendSnail().position;
    if (race->tick() > 60 && race->friendLatest().velocity != 0)
      biggestFriendStep = std::max(biggestFriendStep, std::fabs(drawn - friendDrawn));
    friendDrawn = drawn;
  }

  void Apply(const RaceMessage& message) {
    lastApplied = message;
    if (const auto* attack = std::get_if<race_message::FalconAttack>(&message.body);
        attack && attack->lane == race->ownLane()) {
      thrownUntil = race->tick() + kThrowTicks;
      race->ReportStruck();
    }
    if (std::holds_alternative<race_message::BonusPlaced>(message.body)) touchAt = race->tick() + reaction;
    if (const auto* taken = std::get_if<race_message::BonusTaken>(&message.body)) {
      touchAt.reset();
      if (taken->lane == race->ownLane()) pace *= 1.2f;
    }
  }
};

}  // namespace snail::test
