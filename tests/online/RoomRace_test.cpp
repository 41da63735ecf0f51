// Two phones' races in one game, racing each other through a real snail-score-server's relay with
// scripted lanes: they agree on every decision and the winner, straight, through a late and uneven
// link, and across a 5 s cut (held, then resumed); a 20 s cut or a friend who leaves ends the race
// with no winner; a damaged or forged message is dropped with one log line.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "online/RoomLink.h"
#include "online/RoomRace.h"
#include "platform/backend/beast/BeastWebSocketTransport.h"
#include "support/HeadlessGame.h"
#include "support/online/ScriptedPhone.h"
#include "support/server/FaultProxy.h"
#include "support/server/RelayServer.h"

namespace snail::test {
namespace {

using namespace race_message;
using namespace std::chrono_literals;

constexpr std::uint32_t kFalconEvery = 100, kBonusEvery = 70;

class RoomRaces : public ::testing::Test {
 protected:
  RoomRaces() { net::InstallBeastWebSocketClient(game.engine()); }

  // Pairs the two phones at the relay, straight or through a proxy, and the host lays the field.
  // The guest comes through `guestPort` when given, else the host's.
  void Pair(int port, int guestPort = 0) {
    auto relay = [](int to) { return RoomLink::RelayAddress("http://127.0.0.1:" + std::to_string(to) + "/"); };
    host.link.Host(relay(port));
    ASSERT_TRUE(Run([&] { return host.link.state() == RoomLinkState::Waiting; }, false));
    guest.link.Join(relay(guestPort ? guestPort : port), host.link.code());
    ASSERT_TRUE(
        Run([&] { return host.link.state() == RoomLinkState::Paired && guest.link.state() == RoomLinkState::Paired; },
            false));
    host.Begin();
    guest.Begin();
    host.race->SendField(Field{20270103, {3, 4}});
  }

  // Frames in real time (and the host's decisions while its race runs) until `done`; false if it
  // did not come within `seconds`. `onFrame` runs before each frame.
  bool Run(const std::function<bool()>& done, bool racing = true, double seconds = 20,
           const std::function<void()>& onFrame = nullptr) {
    auto next = std::chrono::steady_clock::now();
    return game.StepUntil(
        [&] {
          if (done()) return true;
          if (onFrame) onFrame();
          if (racing) {
            Decide();
            host.Frame();
            guest.Frame();
          } else {
            host.link.Update();
            guest.link.Update();
          }
          next += std::chrono::microseconds(16667);
          std::this_thread::sleep_until(next);
          return false;
        },
        static_cast<int>(seconds * 60));
  }

  // The host's part: "go" once the round trip is known, the falcon at the leading snail every
  // kFalconEvery ticks, a bonus ahead of a snail every kBonusEvery ticks while none is in play.
  void Decide() {
    RoomRace& race = *host.race;
    if (race.state() == RoomRaceState::Setting && race.roundTrip() > 0) race.StartRace();
    if (race.state() != RoomRaceState::Running || race.tick() == lastDecided) return;
    lastDecided = race.tick();
    if (race.tick() % kFalconEvery == 0) race.FalconAttack(host.position >= race.friendLatest().position ? 0 : 1);
    if (race.tick() % kBonusEvery == 0 && !host.touchAt) {
      const int lane = static_cast<int>(race.tick() / kBonusEvery) % 2;
      race.PlaceBonus(static_cast<std::uint8_t>(race.tick() % 4), lane, 2000);
    }
  }

  // A cut of the link `seconds` long a second into the race (of what the clients send only, with
  // `upstreamOnly`), skipped through on the links' clock a quarter second a frame.
  void CutFor(test::FaultProxy& proxy, double seconds, bool upstreamOnly = false) {
    ASSERT_TRUE(Run([&] { return host.race->tick() > 60; }));
    if (upstreamOnly)
      proxy.CutUpstream(true);
    else
      proxy.Cut(true);
    double skipped = 0;
    Run([&] { return skipped >= seconds; }, true, 20,
        [&] {
          clock.skipped += 0.25;
          skipped += 0.25;
        });
    proxy.Cut(false);
  }

  bool BothOver() {
    auto over = [](const Phone& phone) {
      return phone.race->state() == RoomRaceState::Finished || phone.race->state() == RoomRaceState::Ended;
    };
    return over(host) && over(guest);
  }

  // Both phones finished on the same decisions and winner: the lane that crossed first.
  void ExpectTheSameRace() {
    ASSERT_EQ(host.race->state(), RoomRaceState::Finished);
    ASSERT_EQ(guest.race->state(), RoomRaceState::Finished);
    EXPECT_EQ(host.race->decisions(), guest.race->decisions());
    EXPECT_EQ(host.race->winner(), guest.race->winner());
    ASSERT_TRUE(host.crossedAt || guest.crossedAt);
    const std::uint32_t never = 1u << 30;
    const std::uint32_t first = host.crossedAt.value_or(never), second = guest.crossedAt.value_or(never);
    if (first != second) {
      EXPECT_EQ(host.race->winner(), first < second ? 0 : 1);
    }
    auto has = [&](std::string_view kind) {
      for (const std::string& decision : host.race->decisions())
        if (decision.starts_with(kind)) return true;
      return false;
    };
    for (std::string_view kind : {"Field", "Start", "FalconAttack", "BonusPlaced", "BonusTaken", "Finish"})
      EXPECT_TRUE(has(kind)) << kind << " was decided";
  }

  test::HeadlessGame game;
  test::RelayServer server;
  TestClock clock;
  Phone host{clock, 260, 12}, guest{clock, 250, 9};
  std::uint32_t lastDecided = 0;
};

TEST_F(RoomRaces, AgreeOnEveryDecisionAndTheWinner) {
  Pair(server.port());
  ASSERT_TRUE(Run([&] { return BothOver(); }));
  ExpectTheSameRace();
  EXPECT_LT(host.biggestFriendStep, 20) << "units: the friend's snail moves smoothly";
  EXPECT_LT(guest.biggestFriendStep, 20);
}

TEST_F(RoomRaces, AgreeThroughALateAndUnevenLink) {
  test::FaultProxy proxy(server.port());
  proxy.SetDelay(150ms, 50ms);  // each way: a round trip of 300 to 400 ms
  Pair(proxy.port());
  ASSERT_TRUE(Run([&] { return BothOver(); }));
  ExpectTheSameRace();
  EXPECT_GT(host.race->roundTrip(), 0.28);
  EXPECT_LT(host.biggestFriendStep, 20) << "units: the friend's snail moves smoothly";
  EXPECT_LT(guest.biggestFriendStep, 20);
}

TEST_F(RoomRaces, AFiveSecondCutHoldsBothRacesThenTheyGoOnAndAgree) {
  test::FaultProxy proxy(server.port());
  Pair(proxy.port());
  CutFor(proxy, 5);
  EXPECT_TRUE(host.sawHeld && guest.sawHeld) << "both showed " << RoomRace::kWaitingText;
  ASSERT_TRUE(Run([&] { return BothOver(); }));
  ExpectTheSameRace();
  int held = 0, resumed = 0;
  for (const std::string& line : game.log().texts()) {
    held += line.starts_with("Race held at tick ") ? 1 : 0;
    resumed += line.starts_with("Race resumed at tick ") ? 1 : 0;
  }
  EXPECT_EQ(held, 2) << "a line on each phone";
  EXPECT_EQ(resumed, 2);
}

TEST_F(RoomRaces, AGuestHeldByALinkCutOneWayGoesOnWhenItHearsTheHostAgain) {
  // Only what the host sends is cut: it hears the guest all along and never holds.
  test::FaultProxy proxy(server.port());
  Pair(proxy.port(), server.port());
  CutFor(proxy, 5, true);
  EXPECT_TRUE(guest.sawHeld);
  EXPECT_FALSE(host.sawHeld);
  ASSERT_TRUE(Run([&] { return BothOver(); }));
  ExpectTheSameRace();
}

TEST_F(RoomRaces, ATwentySecondCutEndsBothRacesWithNoWinner) {
  test::FaultProxy proxy(server.port());
  Pair(proxy.port());
  CutFor(proxy, 20);
  ASSERT_TRUE(Run([&] { return BothOver(); }, true, 2));
  for (Phone* phone : {&host, &guest}) {
    EXPECT_EQ(phone->race->state(), RoomRaceState::Ended);
    EXPECT_EQ(phone->race->winner(), -1);
    EXPECT_EQ(phone->race->endReason(), "NO WORD FROM YOUR FRIEND");
  }
  EXPECT_EQ(game.log().Count("Race ended with no winner: NO WORD FROM YOUR FRIEND"), 2);
}

// The friend's game closed (its link left the room), or the friend left the race screen.
class FriendLeaving : public RoomRaces, public ::testing::WithParamInterface<bool> {};

TEST_P(FriendLeaving, EndsTheRaceWithNoWinner) {
  Pair(server.port());
  ASSERT_TRUE(Run([&] { return host.race->tick() > 60; }));
  if (GetParam()) {
    guest.link.Leave();
  } else {
    guest.race->Leave();
    EXPECT_EQ(guest.race->endReason(), "YOU LEFT THE RACE");
  }
  ASSERT_TRUE(Run([&] { return host.race->state() == RoomRaceState::Ended; }, true, 3));
  EXPECT_EQ(host.race->winner(), -1);
  EXPECT_EQ(host.race->endReason(), "YOUR FRIEND LEFT THE RACE");
  ASSERT_TRUE(host.lastApplied);
  EXPECT_TRUE(std::holds_alternative<End>(host.lastApplied->body)) << "the game hears the end through Next() too";
}
INSTANTIATE_TEST_SUITE_P(ByItsLinkOrItsRace, FriendLeaving, ::testing::Bool());

TEST_F(RoomRaces, ADamagedOrForgedMessageIsDroppedWithOneLogLine) {
  Pair(server.port());
  ASSERT_TRUE(Run([&] { return host.race->tick() > 30; }));
  // Straight onto the guest's link, past its race: bytes of no kind, and a finish only the host may
  // decide.
  ASSERT_TRUE(guest.link.Send(std::string("\x63junk", 5)));
  ASSERT_TRUE(guest.link.Send(RaceMessage{9000, 40, 0, 0xffff, Finish{1}}.Encode()));
  ASSERT_TRUE(Run([&] { return BothOver(); }));
  EXPECT_EQ(game.log().Count("Race message from the friend dropped: unknown kind 99"), 1);
  EXPECT_EQ(game.log().Count("Race message from the friend dropped: Finish is the host's to send"), 1);
  ExpectTheSameRace();
}

}  // namespace
}  // namespace snail::test
