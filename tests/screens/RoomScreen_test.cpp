// Two phones find each other through a real snail-score-server: this game's player touches TWO
// PHONES, HOST or JOIN and types the code on the keyboard; the friend's phone is a room of its own
// in the same game. Pairing opens the room's versus screen, where each side shows the other's
// profile and READY on both starts the race's hook. An invited page joins after the splash; a
// refused code, a friend who leaves and the back button each end in one line and a way home.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "online/RoomInvite.h"
#include "online/RoomSession.h"
#include "online/ScoreServerSettings.h"
#include "platform/backend/beast/BeastWebSocketTransport.h"
#include "platform/render/TextLabel.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/room/QrBadge.h"
#include "screens/room/RoomScreenController.h"
#include "support/screens/ScreenFlow.h"
#include "support/server/RelayServer.h"

namespace snail::test {
namespace {

class RoomScreen : public ScreenFlow {
 protected:
  RoomScreen() {
    net::InstallBeastWebSocketClient(game.engine());
    base = server.base();
    game.engine().System<ScoreServerSettings>().Use(base, "");
    PrefsManager::FirstRun();
    PrefsManager::SetTutorialPassed(true);
    SaveProfiles({"ANNA", "BOB"});
    session().onBothReady = [this](RoomLink& link, const RoomPlayers& players) {
      started.push_back(players);
      EXPECT_EQ(link.state(), RoomLinkState::Paired);
    };
  }

  RoomSession& session() { return game.engine().System<RoomSession>(); }
  std::string relay() const { return RoomLink::RelayAddress(base); }

  // Frames with the friend's room updated and a moment of real time in each, until `done`.
  bool RunUntil(const std::function<bool()>& done) {
    return game.StepUntil(
        [&] {
          friendPhone.Update();
          if (done()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        5000);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      friendPhone.Update();
      game.Step();
    }
  }

  std::string Text(const std::string& name) {
    GameObject* object = Find(name);
    TextLabel* label = object ? object->GetComponentInChildren<TextLabel>(true) : nullptr;
    return label ? label->text() : "<no " + name + ">";
  }

  void FromHomeTo(const char* button) {
    Open(kHomeScreen);
    Tap("ButtonTwoPhones");
    ASSERT_EQ(screen(), kRoomScreen);
    Run(45);
    Tap(button);
  }

  // The friend hosts and this phone joins from home by typing the code shown there.
  void JoinFriendsRoomFromHome() {
    friendPhone.Host(relay());
    ASSERT_TRUE(RunUntil([&] { return !friendPhone.link().code().empty(); }));
    FromHomeTo("JoinButton");
    Type(friendPhone.link().code());
    ASSERT_TRUE(RunUntil([&] { return screen() == kRoomVersusScreen; }));
  }

  // On the room's versus screen, both players ready: the hook runs with both by lane.
  void BothReady(const RoomPlayers& lanes) {
    ASSERT_TRUE(RunUntil([&] { return friendPhone.friendPlayer().has_value(); }));
    EXPECT_EQ(friendPhone.friendPlayer()->name, "ANNA") << "the profile this phone shows";
    friendPhone.SetOwn({"CLEO", 5, true, 42});
    ASSERT_TRUE(RunUntil([&] { return Text("FriendState") == "READY!"; }));
    EXPECT_EQ(Text("FriendName"), "CLEO");
    EXPECT_TRUE(started.empty());
    Run(30);
    Tap("ReadyButton");
    ASSERT_TRUE(RunUntil([&] { return !started.empty() && friendPhone.bothReady(); }));
    EXPECT_EQ(started, std::vector<RoomPlayers>{lanes});
    // The race screen races the room's race, the friend's lane as the friend's phone told it.
    ASSERT_TRUE(RunUntil([&] { return screen() == kRaceScreen; }));
    Run(2);
    const auto* race = FindObjectOfType<gameManager>();
    ASSERT_NE(race, nullptr);
    const auto friendLane = static_cast<std::size_t>(1 - session().link().seat());
    const std::vector<PlayerSlot*> slots = race->GetComponentsInChildren<PlayerSlot>(true);
    ASSERT_EQ(slots.size(), 2U);
    const PlayerSlot* other = slots[friendLane];
    EXPECT_EQ(other->MyProfile->Name(), "CLEO");
    EXPECT_EQ(other->MyProfile->SnailColorIndexNumber, 5);
    EXPECT_EQ(other->MyProfile->PlayerID, Profile::kComputerPlayerID) << "not this phone's to score";
    EXPECT_EQ(slots[1 - friendLane]->MyProfile->Name(), "ANNA");
    EXPECT_FLOAT_EQ(gameManager::CombinedScore, slots[1 - friendLane]->MyProfile->PlayerScore + 42);
  }

  RelayServer server;
  std::string base;
  RoomSession friendPhone;
  std::vector<RoomPlayers> started;
};

TEST_F(RoomScreen, HostShowsTheCodeAndItsInvitationAndTheFriendJoinsByTheCodeShown) {
  FromHomeTo("HostButton");
  ASSERT_TRUE(RunUntil([&] { return session().link().state() == RoomLinkState::Waiting; }));
  game.Step();
  const std::string code = Text("CodeText");
  ASSERT_TRUE(RoomLink::ParseCode(code)) << code;
  EXPECT_EQ(Text("RoomLine"), "WAITING FOR YOUR FRIEND TO JOIN");
  ASSERT_NE(FindObjectOfType<QrBadge>(), nullptr);
  EXPECT_EQ(FindObjectOfType<QrBadge>()->text(), base + "?room=" + code);

  friendPhone.Join(relay(), code);
  ASSERT_TRUE(RunUntil([&] { return screen() == kRoomVersusScreen; }));
  BothReady({RoomPlayer{"ANNA", 0, true}, RoomPlayer{"CLEO", 5, true, 42}});
}

TEST_F(RoomScreen, JoinTakesOnlyTheCodesLettersFromTheKeyboardAndJoinsOnceAllFourAreIn) {
  friendPhone.Host(relay());
  ASSERT_TRUE(RunUntil([&] { return !friendPhone.link().code().empty(); }));
  const std::string code = friendPhone.link().code();
  FromHomeTo("JoinButton");
  EXPECT_EQ(Text("CodeField"), "____");
  // Digits, look-alikes and other letters are not the code's: only its first three letters count.
  std::string lower = code;
  for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
  Type("0b" + lower.substr(0, 1) + "I9" + lower.substr(1, 2) + "-");
  EXPECT_EQ(Text("CodeField"), code.substr(0, 3) + "_");
  EXPECT_EQ(session().link().state(), RoomLinkState::Idle);
  Type(lower.substr(3));
  EXPECT_EQ(Text("CodeField"), code);
  ASSERT_TRUE(RunUntil([&] { return screen() == kRoomVersusScreen; }));
  BothReady({RoomPlayer{"CLEO", 5, true, 42}, RoomPlayer{"ANNA", 0, true}});
}

TEST(RoomCodeLetters, TypedTextBecomesTheCodesCapitalsAtMostFour) {
  const struct {
    const char* typed;
    const char* code;
  } cases[] = {{"acde", "ACDE"}, {"a1c d-e", "ACDE"}, {"BIO0LSGQUVZ", ""}, {"wxyzacde", "WXYA"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(RoomScreenController::CodeLetters(c.typed), c.code) << c.typed;
}

TEST_F(RoomScreen, AnInvitedPageJoinsItsRoomStraightAfterTheSplash) {
  friendPhone.Host(relay());
  ASSERT_TRUE(RunUntil([&] { return !friendPhone.link().code().empty(); }));
  const std::string code = friendPhone.link().code();
  game.engine().System<RoomInvite>().OpenedAt("https://snail.example/game/?room=" + code);
  game.screens().LoadNow(kSplashScreen);
  ASSERT_TRUE(RunUntil([&] { return screen() == kRoomScreen; }));
  game.Step();
  EXPECT_EQ(Text("CodeField"), code);
  ASSERT_TRUE(RunUntil([&] { return screen() == kRoomVersusScreen; }));
  EXPECT_EQ(friendPhone.link().state(), RoomLinkState::Paired);
  // The invitation is taken: home and back again is the choice, not that room.
  EXPECT_FALSE(game.engine().System<RoomInvite>().invitedCode());
}

TEST_F(RoomScreen, ARefusedCodeAFriendWhoLeavesAndTheBackButtonEachEndInOneLineAndAWayHome) {
  // A code the relay could have given but did not.
  FromHomeTo("JoinButton");
  Type("acde");
  ASSERT_TRUE(RunUntil([&] { return session().link().state() == RoomLinkState::Refused; }));
  game.Step();
  EXPECT_EQ(Text("RoomLine"), "NO ROOM HAS THAT CODE");
  Tap("RoomHomeButton");
  EXPECT_EQ(screen(), kHomeScreen);
  EXPECT_EQ(session().link().state(), RoomLinkState::Idle);

  // Paired, on the versus screen: the friend goes.
  JoinFriendsRoomFromHome();
  friendPhone.Leave();
  ASSERT_TRUE(RunUntil([&] { return Text("RoomLine") == "YOUR FRIEND LEFT THE ROOM"; }));
  EXPECT_EQ(Find("ReadyButton"), nullptr);
  Tap("RoomHomeButton");
  EXPECT_EQ(screen(), kHomeScreen);

  // This phone goes back: the friend hears it left.
  JoinFriendsRoomFromHome();
  PressKey(Key::Escape);
  EXPECT_EQ(screen(), kHomeScreen);
  ASSERT_TRUE(RunUntil([&] { return friendPhone.link().state() == RoomLinkState::FriendLeft; }));
}

TEST_F(RoomScreen, APlayerWithoutAProfileMakesOneAndComesBackToTheRoom) {
  SaveProfiles({});
  JoinFriendsRoomFromHome();
  Run(45);
  Tap("NewButton0");
  ASSERT_EQ(screen(), kNewProfileScreen);
  PressKey(Key::Escape);
  ASSERT_TRUE(RunUntil([&] { return screen() == kRoomVersusScreen; }));
  EXPECT_EQ(session().link().state(), RoomLinkState::Paired) << "the room outlives the screens";
}

}  // namespace
}  // namespace snail::test
