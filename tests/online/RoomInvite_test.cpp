// The address that brings a friend's phone into a room, and the room a game was opened into.
#include "online/RoomInvite.h"

#include <gtest/gtest.h>

#include "online/ScoreServerSettings.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

TEST(RoomInvite, ThePagesAddressLosesItsQueryAndFragmentAndGainsTheRoom) {
  // The old query goes as a whole, maxratio included, so a stale room cannot stand beside the new
  // one. In the last case the # comes first, which makes "?x" part of the fragment.
  const struct {
    const char* page;
    const char* address;
  } cases[] = {
      {"https://host.example/game/", "https://host.example/game/?room=ACDE"},
      {"https://host.example/game/index.html?maxratio=3&room=WXYZ#top",
       "https://host.example/game/index.html?room=ACDE"},
      {"http://127.0.0.1:8080/#?x", "http://127.0.0.1:8080/?room=ACDE"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoomInvite::WithRoom(c.page, "ACDE"), c.address) << c.page;
}

TEST(RoomInvite, TheRoomIsTheFirstOfTheQueryAndNeverInTheFragment) {
  // The text comes back as written: "acde" stays in lower case, and "room=" gives an empty string,
  // which is different from no room at all. The parameter's name must match in full, so roomy and
  // xroom do not count.
  const struct {
    const char* address;
    std::optional<std::string> room;
  } cases[] = {
      {"https://h.example/?room=acde", "acde"},
      {"https://h.example/g/index.html?maxratio=3&room=WXYZ&room=KMNP#top", "WXYZ"},
      {"https://h.example/?room=", ""},
      {"https://h.example/?roomy=ACDE&xroom=ACDE", std::nullopt},
      {"https://h.example/#?room=ACDE", std::nullopt},
      {"https://h.example/", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RoomInvite::RoomInQuery(c.address), c.room) << c.address;
}

TEST(RoomInvite, AGameOpenedAtARoomsAddressKeepsTheRoomUntilTakenAndInvitesToItsOwnPage) {
  HeadlessGame game;
  RoomInvite& invite = game.engine().System<RoomInvite>();
  invite.OpenedAt("https://h.example/game/index.html?room=acde#x");
  // Opening turns the code into capitals, and reading it here does not use it up: the first
  // TakeInvitedCode below still gets it.
  EXPECT_EQ(invite.invitedCode(), "ACDE");
  EXPECT_TRUE(game.log().Has("Opened into room ACDE"));
  // The page kept from opening has already lost its query and fragment, so another room's code can
  // be put on it.
  EXPECT_EQ(invite.AddressFor("WXYZ"), "https://h.example/game/index.html?room=WXYZ");
  EXPECT_EQ(invite.TakeInvitedCode(), "ACDE");
  EXPECT_EQ(invite.TakeInvitedCode(), std::nullopt) << "taken once";
  // The address opens into the room it names.
  invite.OpenedAt(invite.AddressFor("NPRT"));
  EXPECT_EQ(invite.invitedCode(), "NPRT");
  EXPECT_TRUE(game.log().errors().empty());
}

TEST(RoomInvite, ARoomThatCouldNotExistIsLoggedAndLeftOut) {
  HeadlessGame game;
  RoomInvite& invite = game.engine().System<RoomInvite>();
  // ABCD has the right length but B is not among the relay's letters, ACD is one letter short, and
  // the last address names a room with no code. Each logs one error, which gives the three counted
  // below.
  for (const char* address :
       {"https://h.example/?room=ABCD", "https://h.example/?room=ACD", "https://h.example/?room="}) {
    invite.OpenedAt(address);
    EXPECT_EQ(invite.invitedCode(), std::nullopt) << address;
  }
  EXPECT_EQ(game.log().errors().size(), 3u);
  EXPECT_TRUE(game.log().HasPart("(\"ABCD\")"));
  // An address without a room parameter is an ordinary start, unlike the empty "room=" above, so
  // the count stays at three.
  invite.OpenedAt("https://h.example/");
  EXPECT_EQ(game.log().errors().size(), 3u) << "no room named, nothing to say";
}

TEST(RoomInvite, WithoutAPageItInvitesToTheScoreServersPageOrToNothing) {
  HeadlessGame game;
  RoomInvite& invite = game.engine().System<RoomInvite>();
  ScoreServerSettings& settings = game.engine().System<ScoreServerSettings>();
  // OpenedAt is not called in this test, so the score server's address stands in as the page.
  settings.Use("http://scores.example/snail/", "");
  EXPECT_EQ(invite.AddressFor("ACDE"), "http://scores.example/snail/?room=ACDE");
  settings.Use("", "");
  // With neither a page nor a server the result is empty, not a bare "?room=ACDE" that leads
  // nowhere.
  EXPECT_EQ(invite.AddressFor("ACDE"), "");
}

}  // namespace
}  // namespace snail::test
