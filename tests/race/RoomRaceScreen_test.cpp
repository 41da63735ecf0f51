// The race screen racing a scripted friend's phone through a real snail-score-server's relay: as
// the host it decides for both and its win is the friend's word too; as the guest it starts, dives
// and places the bonus on the host's word and loses as the host says; a long cut holds it with
// "WAITING FOR YOUR FRIEND" and then sends it home; leaving it mid-race ends the friend's race.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hazards/BonusManager.h"
#include "hazards/FalController.h"
#include "online/RoomRace.h"
#include "platform/backend/beast/BeastWebSocketTransport.h"
#include "platform/render/TextLabel.h"
#include "race/RoomRaceDriver.h"
#include "support/LogCapture.h"
#include "support/online/ScriptedPhone.h"
#include "support/race/RaceFixture.h"
#include "support/server/FaultProxy.h"
#include "support/server/RelayServer.h"

namespace snail::test {
namespace {

class RoomRaceScreens : public RaceFixture {
 protected:
  RoomRaceScreens() { net::InstallBeastWebSocketClient(game.engine()); }

  // Pairs this phone (the host with `screenHosts`) with the friend's at the relay on `port`, and
  // loads the race screen against it.
  void Begin(bool screenHosts, int port) {
    const std::string relay = RoomLink::RelayAddress("http://127.0.0.1:" + std::to_string(port) + "/");
    RoomLink& host = screenHosts ? link : friendPhone.link;
    RoomLink& guest = screenHosts ? friendPhone.link : link;
    host.Host(relay);
    ASSERT_TRUE(Links([&] { return host.state() == RoomLinkState::Waiting; }));
    guest.Join(relay, host.code());
    ASSERT_TRUE(Links(
        [&] { return link.state() == RoomLinkState::Paired && friendPhone.link.state() == RoomLinkState::Paired; }));
    RoomRaceOptions options;
    options.clock = [this] { return clock(); };
    race.emplace(link, options);
    race->friendPlayer = RoomPlayer{"CLEO", 5, true, 0};
    friendPhone.Begin();
    RoomRaceDriver::Pending = &*race;
    StartRace({.players = 2});
  }

  bool Links(const std::function<bool()>& done) {
    return game.StepUntil(
        [&] {
          link.Update();
          friendPhone.link.Update();
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return done();
        },
        5000);
  }

  // Frames of this game and of the friend's phone (with its decisions when it hosts), in real time
  // (the relay allows a phone 60 messages a second), until `done`.
  bool Run(const std::function<bool()>& done, int frames = 60 * 30, const std::function<void()>& onFrame = nullptr) {
    auto next = std::chrono::steady_clock::now();
    return game.StepUntil(
        [&] {
          if (onFrame) onFrame();
          if (friendPhone.race->isHost()) FriendDecides();
          friendPhone.Frame();
          next += std::chrono::microseconds(16667);
          std::this_thread::sleep_until(next);
          return done();
        },
        frames);
  }

  // The friend as the host: "go" once this screen's opening has played, the bonus ahead of this
  // phone's snail at tick 60, the falcon at it at tick 120.
  void FriendDecides() {
    RoomRace& host = *friendPhone.race;
    const int openingFrames = static_cast<int>(RaceLayout::kOpeningSeconds * 60) + 30;
    if (host.state() == RoomRaceState::Setting && host.roundTrip() > 0 && ++framesRun > openingFrames) host.StartRace();
    if (host.state() != RoomRaceState::Running) return;
    if (host.tick() >= 60 && !placed) {
      placed = true;
      host.PlaceBonus(BonusManager::Shield, 1, 3000);
    }
    if (host.tick() >= 120 && !dived) {
      dived = true;
      host.FalconAttack(1);
    }
  }

  RelayServer server;
  TestClock clock;
  RoomLink link{RoomLinkOptions{.clock = [this] { return clock(); }}};
  std::optional<RoomRace> race;
  Phone friendPhone{clock, 60, 10};
  int framesRun = 0;
  bool placed = false, dived = false;
};

TEST_F(RoomRaceScreens, AsTheHostItDecidesForBothAndItsWinIsTheFriendsWordToo) {
  LogCapture log(game.engine().log());
  ASSERT_NO_FATAL_FAILURE(Begin(true, server.port()));
  // The bonus and the falcon come sooner than in a race of people.
  FindObjectOfType<BonusManager>()->TimeTillNextBonusCreation = 1;
  FindObjectOfType<FalController>()->currentCounterTime = 2;
  ASSERT_TRUE(Run([&] { return race->state() == RoomRaceState::Running; }));
  ASSERT_FALSE(Run([&] { return game.screens().activeScreenNumber() != kRaceScreen; }, 60 * 6));
  EXPECT_NEAR(snail(1).transform().localPosition().x, friendPhone.position, friendPhone.pace * 0.35f)
      << "the friend's snail stands where the friend's phone has it, a moment behind";
  Teleport(0, controller->FinishLineObject->transform().position().x);
  ASSERT_TRUE(Run([&] { return friendPhone.race->state() == RoomRaceState::Finished; }, 120));
  EXPECT_TRUE(gameManager::HasEnded());
  EXPECT_EQ(gameManager::WinningProfile, slot(0).MyProfile);
  EXPECT_EQ(friendPhone.race->winner(), 0);
  EXPECT_EQ(race->decisions(), friendPhone.race->decisions());
  auto decided = [&](std::string_view kind) {
    for (const std::string& decision : race->decisions())
      if (decision.starts_with(kind)) return true;
    return false;
  };
  for (std::string_view kind : {"Field", "Start", "FalconAttack", "BonusPlaced", "BonusTaken", "Finish"})
    EXPECT_TRUE(decided(kind)) << kind;
  EXPECT_TRUE(log.Has("The race is won by " + slot(0).MyProfile->Name() + " in lane 0"));
  // The friend's lane has no controls here: neither its bonus nor the end moves any.
  EXPECT_FALSE(log.HasPart("A routine was not started")) << testing::PrintToString(log.errors());
}

TEST_F(RoomRaceScreens, AsTheGuestItGoesDivesPlacesAndLosesOnTheHostsWord) {
  friendPhone.pace = 300;
  ASSERT_NO_FATAL_FAILURE(Begin(false, server.port()));
  auto* falcon = FindObjectOfType<FalController>();
  auto* bonus = FindObjectOfType<BonusManager>();
  ASSERT_TRUE(falcon && bonus);
  ASSERT_TRUE(Run([&] { return race->state() == RoomRaceState::Running; }));
  EXPECT_TRUE(gameManager::HasStarted());
  ASSERT_TRUE(Run([&] { return friendPhone.race->state() == RoomRaceState::Finished; }));
  ASSERT_TRUE(Run([&] { return gameManager::HasEnded(); }, 30));
  EXPECT_EQ(bonus->bonusesCreated, 1) << "the host's bonus, and none of this phone's own";
  EXPECT_EQ(falcon->attacksStarted, 1) << "the host's dive, and none of this phone's own";
  EXPECT_EQ(gameManager::WinningProfile, slot(0).MyProfile) << "the friend's lane won";
  EXPECT_EQ(race->decisions(), friendPhone.race->decisions());
  EXPECT_EQ(PrefsManager::playerProfileList[1]->PlayerScore, 0) << "this phone's own profile gained nothing";
  EXPECT_EQ(slot(0).MyProfile->Name(), "CLEO") << "the friend's lane races the friend's player";
  // The win screen names the friend where a race on one phone shows the computer.
  ASSERT_TRUE(Run([&] { return game.screens().activeScreenNumber() == kWinScreen; }, 60 * 15));
  game.Step();
  bool named = false;
  for (const TextLabel* label : FindObjectsOfType<TextLabel>()) named = named || label->text() == "CLEO";
  EXPECT_TRUE(named);
}

TEST_F(RoomRaceScreens, LeavingTheScreenMidRaceEndsTheFriendsRaceToo) {
  ASSERT_NO_FATAL_FAILURE(Begin(true, server.port()));
  ASSERT_TRUE(Run([&] { return race->state() == RoomRaceState::Running; }));
  game.screens().LoadNow(kHomeScreen);
  ASSERT_TRUE(Run([&] { return friendPhone.race->state() == RoomRaceState::Ended; }, 120));
  EXPECT_EQ(friendPhone.race->endReason(), "YOUR FRIEND LEFT THE RACE");
  EXPECT_EQ(race->endReason(), "YOU LEFT THE RACE");
}

TEST_F(RoomRaceScreens, ALongCutHoldsTheRaceWithItsLineThenSendsItHome) {
  FaultProxy proxy(server.port());
  ASSERT_NO_FATAL_FAILURE(Begin(true, proxy.port()));
  ASSERT_TRUE(Run([&] { return race->state() == RoomRaceState::Running && race->tick() > 60; }));
  proxy.Cut(true);
  bool shown = false, stood = false;
  ASSERT_TRUE(Run([&] { return game.screens().activeScreenNumber() == kHomeScreen; }, 200,
                  [&] {
                    clock.skipped += 0.25;
                    if (race->state() == RoomRaceState::Held) {
                      const auto* label = FindObjectOfType<RoomRaceDriver>()->waiting.get();
                      shown = shown || (label && label->gameObject().activeInHierarchy() &&
                                        label->text() == RoomRace::kWaitingText);
                      stood = stood || game.engine().clock().paused;
                    }
                  }));
  EXPECT_TRUE(shown) << "WAITING FOR YOUR FRIEND";
  EXPECT_TRUE(stood) << "the game's clock stood while held";
  EXPECT_FALSE(game.engine().clock().paused);
  EXPECT_TRUE(game.log().Has("Race ended with no winner: NO WORD FROM YOUR FRIEND"));
  EXPECT_FALSE(gameManager::WinningProfile);
}

}  // namespace
}  // namespace snail::test
