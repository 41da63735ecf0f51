// Two phones' rooms through a real snail-score-server: each hears the other's player, both learn
// the same lanes once both are ready, the hook runs once on each, and what follows is left on the
// link for the race; damaged player messages are refused with the reason.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/RoomSession.h"
#include "platform/backend/beast/BeastWebSocketTransport.h"
#include "support/HeadlessGame.h"
#include "support/server/RelayServer.h"

namespace snail {
namespace {

TEST(RoomPlayerMessage, ReadsBackWhatItWroteAndRefusesDamagedOnes) {
  // The second player sets a score of 1234.5 while the first leaves it at its default, so both
  // forms must survive the round trip.
  for (const RoomPlayer& player : {RoomPlayer{"ANNA", 2, false}, RoomPlayer{"SLIMY77", 7, true, 1234.5f}}) {
    std::string error;
    EXPECT_EQ(RoomSession::Decode(RoomSession::Encode(player), error), player) << error;
  }
  // The messages below are laid out as one kind byte, a ready flag, a snail colour, four score
  // bytes, then the name up to the end. Each case damages one of these, and the explicit lengths
  // keep zero bytes that a plain C string would end at.
  const std::string kind(1, static_cast<char>(RoomSession::kPlayerKind));
  const std::string noScore(4, '\0');
  // Lowest byte first, this is 0xbf800000, the float -1; the next one is 0x7fc00000, a NaN, which
  // a plain "less than zero" test would let through.
  const std::string negativeScore("\x00\x00\x80\xbf", 4);  // -1
  const std::string nanScore("\x00\x00\xc0\x7f", 4);
  const struct {
    std::string message;
    const char* error;
  } damaged[] = {
      {"", "not a player message"},
      {std::string("\x01\x00\x02", 3) + noScore + "ANNA", "not a player message"},
      {kind + std::string("\x00\x02", 2) + noScore, "a player message too short"},
      {kind + "\x02\x02" + noScore + "ANNA", "a ready flag of 2"},
      {kind + std::string("\x00\x08", 2) + noScore + "ANNA", "a snail colour of 8"},
      {kind + std::string("\x00\x02", 2) + negativeScore + "ANNA", "a score of -1.000000"},
      {kind + std::string("\x00\x02", 2) + nanScore + "ANNA", "a score of nan"},
      {kind + std::string("\x01\x01", 2) + noScore + std::string(25, 'A'), "a name of 25 bytes"},
      {kind + std::string("\x01\x01", 2) + noScore + "AN\nNA", "a name with a byte outside printable ASCII"},
  };
  for (const auto& c : damaged) {
    std::string error;
    EXPECT_FALSE(RoomSession::Decode(c.message, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

// Both sessions run in one process but talk through the relay's real sockets, so nothing arrives
// within a single call: a test acts on one side, then polls with RunUntil. The sessions are
// declared last and so are destroyed before the server and the game.
class RoomSessions : public ::testing::Test {
 protected:
  RoomSessions() {
    net::InstallBeastWebSocketClient(game.engine());
    relay = RoomLink::RelayAddress(server.base());
  }

  // Updates both sessions before asking `done`, so the condition sees this round's messages; the
  // short sleep gives the relay time to answer between polls.
  bool RunUntil(const std::function<bool()>& done) {
    return game.StepUntil(
        [&] {
          host.Update();
          guest.Update();
          if (done()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        5000);
  }

  test::HeadlessGame game;
  test::RelayServer server;
  std::string relay;
  RoomSession host, guest;
};

TEST_F(RoomSessions, BothLearnTheSameLanesWhenBothAreReadyAndTheRaceFindsItsMessagesOnTheLink) {
  std::vector<RoomPlayers> hostStarts, guestStarts;
  host.onBothReady = [&](RoomLink& link, const RoomPlayers& players) {
    hostStarts.push_back(players);
    link.Send("race go");
  };
  guest.onBothReady = [&](RoomLink&, const RoomPlayers& players) { guestStarts.push_back(players); };

  host.SetOwn({"ANNA", 2, false});
  host.Host(relay);
  // The room code comes from the relay, so the guest cannot join before it is there.
  ASSERT_TRUE(RunUntil([&] { return !host.link().code().empty(); })) << host.link().reason();
  guest.Join(relay, host.link().code());
  guest.SetOwn({"BOB", 4, false});
  ASSERT_TRUE(RunUntil([&] { return host.friendPlayer() && guest.friendPlayer(); }));
  EXPECT_EQ(*guest.friendPlayer(), (RoomPlayer{"ANNA", 2, false}));
  EXPECT_EQ(*host.friendPlayer(), (RoomPlayer{"BOB", 4, false}));

  // A change of profile reaches the friend; one side ready is not yet a race.
  host.SetOwn({"CLEO", 5, true});
  ASSERT_TRUE(RunUntil([&] { return guest.friendPlayer()->name == "CLEO"; }));
  EXPECT_TRUE(guest.friendPlayer()->ready);
  EXPECT_TRUE(hostStarts.empty() && guestStarts.empty());

  guest.SetOwn({"BOB", 4, true});
  ASSERT_TRUE(RunUntil([&] { return !hostStarts.empty() && !guestStarts.empty(); }));
  // The host takes the first lane on both sides, whichever player is the phone's own.
  const RoomPlayers lanes{RoomPlayer{"CLEO", 5, true}, RoomPlayer{"BOB", 4, true}};
  EXPECT_EQ(hostStarts, std::vector<RoomPlayers>{lanes});
  EXPECT_EQ(guestStarts, std::vector<RoomPlayers>{lanes});
  // RunUntil keeps updating the guest's session, so this also shows that Update leaves the race's
  // message for Receive.
  std::optional<std::string> raceMessage;
  ASSERT_TRUE(RunUntil([&] { return (raceMessage = guest.link().Receive()).has_value(); }));
  EXPECT_EQ(*raceMessage, "race go");

  guest.Leave();
  // The guest's own state is its to reset, but the host learns of the departure only through the
  // relay, hence the wait.
  ASSERT_TRUE(RunUntil([&] { return host.link().state() == RoomLinkState::FriendLeft; }));
  EXPECT_FALSE(guest.friendPlayer());
  EXPECT_EQ(guest.link().state(), RoomLinkState::Idle);
}

}  // namespace
}  // namespace snail
