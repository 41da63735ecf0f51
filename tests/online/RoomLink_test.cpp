// Two room links in one game, meeting through a real snail-score-server: they pair up by the
// host's code, their messages cross in order both ways, a heartbeat keeps a quiet friend heard,
// and a room ends for one when the other leaves; wrong codes and a full room are refused.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/RoomLink.h"
#include "platform/backend/beast/BeastWebSocketTransport.h"
#include "support/HeadlessGame.h"
#include "support/server/RelayServer.h"

namespace snail {
namespace {

class RoomLinks : public ::testing::Test {
 protected:
  RoomLinks() {
    net::InstallBeastWebSocketClient(game.engine());
    relay = RoomLink::RelayAddress(server.base());
  }

  // Frames of the game with every link updated in each, a moment of real time between them, until
  // `done` (false when it did not come within a few seconds).
  bool RunUntil(const std::function<bool()>& done, std::vector<RoomLink*> links = {}) {
    if (links.empty()) links = {&host, &guest};
    return game.StepUntil(
        [&] {
          for (RoomLink* link : links) link->Update();
          if (done()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        5000);
  }

  void Pair() {
    host.Host(relay);
    ASSERT_TRUE(RunUntil([&] { return host.state() != RoomLinkState::Connecting; }));
    ASSERT_EQ(host.state(), RoomLinkState::Waiting) << host.reason();
    EXPECT_EQ(host.seat(), 0);
    ASSERT_TRUE(RoomLink::ParseCode(host.code())) << host.code();
    guest.Join(relay, ToLower(host.code()));
    ASSERT_TRUE(RunUntil([&] {
      return host.state() == RoomLinkState::Paired && guest.state() == RoomLinkState::Paired;
    })) << guest.reason();
    EXPECT_EQ(guest.code(), host.code());
    EXPECT_EQ(guest.seat(), 1);
  }

  static std::string ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(c - 'A' + 'a');
    return text;
  }

  test::HeadlessGame game;
  test::RelayServer server;
  std::string relay;
  RoomLink host, guest;
};

TEST_F(RoomLinks, PairUpByTheHostsCodeAndPassMessagesInOrderBothWays) {
  Pair();
  const std::string bytes("\x00\x01snail\xff", 8);
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(host.Send(bytes + std::to_string(i)));
  EXPECT_TRUE(guest.Send("back"));
  EXPECT_FALSE(guest.Send(std::string(RoomLink::kMaxMessageBytes + 1, 'x'))) << "over the relay's size";
  std::vector<std::string> atGuest, atHost;
  ASSERT_TRUE(RunUntil([&] {
    while (auto message = guest.Receive()) atGuest.push_back(*message);
    while (auto message = host.Receive()) atHost.push_back(*message);
    return atGuest.size() >= 30 && !atHost.empty();
  }));
  ASSERT_EQ(atGuest.size(), 30u);
  for (std::size_t i = 0; i < 30; ++i) EXPECT_EQ(atGuest[i], bytes + std::to_string(i));
  EXPECT_EQ(atHost, std::vector<std::string>{"back"});
}

TEST_F(RoomLinks, AQuietFriendIsHeardAgainByItsHeartbeatAndOneThatLeavesEndsTheRoom) {
  Pair();
  // The guest's game stops updating its link: it sends nothing, and the host hears silence grow.
  ASSERT_TRUE(RunUntil([&] { return host.silentSeconds() > 1.3; }, {&host}));
  EXPECT_EQ(host.state(), RoomLinkState::Paired);
  ASSERT_TRUE(RunUntil([&] { return host.silentSeconds() < 0.5; })) << "the guest's heartbeat is heard";
  EXPECT_TRUE(host.Receive() == std::nullopt) << "a heartbeat never reaches the game";

  guest.Leave();
  EXPECT_EQ(guest.state(), RoomLinkState::Idle);
  ASSERT_TRUE(RunUntil([&] { return host.state() != RoomLinkState::Paired; }));
  EXPECT_EQ(host.state(), RoomLinkState::FriendLeft);
  EXPECT_FALSE(host.Send("anyone?"));
}

TEST_F(RoomLinks, WrongCodesAndAFullRoomAreRefusedWithTheRelaysWords) {
  Pair();
  // A code the relay could have given but did not; one it never gives; the room already paired.
  const std::string unused = host.code() == "ACDE" ? "FHJK" : "ACDE";
  const std::pair<std::string, std::string> cases[] = {
      {unused, "no such room"},
      {"AB1D", "no such room"},
      {host.code(), "room full"},
  };
  for (const auto& [code, reason] : cases) {
    RoomLink third;
    third.Join(relay, code);
    ASSERT_TRUE(RunUntil([&] { return third.state() != RoomLinkState::Connecting; }, {&third})) << code;
    EXPECT_EQ(third.state(), RoomLinkState::Refused) << code;
    EXPECT_EQ(third.reason(), reason) << code;
  }
  EXPECT_EQ(host.state(), RoomLinkState::Paired) << "refused guests leave the room as it was";
}

TEST_F(RoomLinks, ARelayThatIsNotThereLosesTheLinkWithAReason) {
  server.process().Kill();
  host.Host(relay);
  ASSERT_TRUE(RunUntil([&] { return host.state() != RoomLinkState::Connecting; }, {&host}));
  EXPECT_EQ(host.state(), RoomLinkState::Lost);
  EXPECT_NE(host.reason().find("Could not connect"), std::string::npos) << host.reason();
}

TEST(RoomLinkCode, TakesTheRelaysLettersInEitherCaseAndNothingElse) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"ACDE", "ACDE"},      {"xywt", "XYWT"},        {" hjKm ", "HJKM"},     {"ABCD", std::nullopt},
      {"ACD", std::nullopt}, {"ACDEF", std::nullopt}, {"AC0E", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [typed, code] : cases) EXPECT_EQ(RoomLink::ParseCode(typed), code) << typed;
}

}  // namespace
}  // namespace snail
