// The snailrace command line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"

namespace snail::test {
namespace {

TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  auto cl = ParseCommandLine({"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/x", "--screen", "5",
                              "--players", "2", "--replay", "bug.replay", "--verbose"},
                             error);
  // A failed parse leaves nothing to read through cl, so the test must stop here; it prints the
  // parser's message as the reason.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 600);
  EXPECT_EQ(cl->seed, 42u);
  EXPECT_EQ(cl->dataDir, "/tmp/x");
  EXPECT_EQ(cl->screen, 5);
  EXPECT_EQ(cl->players, 2);
  EXPECT_EQ(cl->replay, "bug.replay");
  EXPECT_TRUE(cl->verbose);
}

TEST(CommandLine, ReadsTheAdOptionsAndLeavesTheRestToTheSettings) {
  std::string error;
  auto cl = ParseCommandLine({"--ads", "none", "--ad-game-id", "12345", "--ad-test-mode", "off", "--show-ad"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->ads, "none");
  EXPECT_EQ(cl->adGameId, "12345");
  EXPECT_EQ(cl->adTestMode, false);
  EXPECT_TRUE(cl->showAd);
  auto plain = ParseCommandLine({}, error);
  ASSERT_TRUE(plain);
  // The || needs operands that convert to bool, which a plain string does not: ads and adGameId
  // hold a value only when their option was given.
  EXPECT_FALSE(plain->ads || plain->adGameId || plain->adTestMode || plain->showAd);
}

TEST(CommandLine, ReadsTheWindowOptions) {
  std::string error;
  auto cl = ParseCommandLine(
      {"--width", "800", "--height", "600", "--fullscreen", "--dev", "--screenshot", "a.png", "--record", "s.replay"},
      error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->width, 800);
  EXPECT_EQ(cl->height, 600);
  EXPECT_TRUE(cl->fullscreen);
  EXPECT_TRUE(cl->devHost);
  EXPECT_EQ(cl->screenshot, "a.png");
  EXPECT_EQ(cl->record, "s.replay");
  EXPECT_EQ(cl->frames, 1);  // a screenshot renders at least one frame
  auto plain = ParseCommandLine({}, error);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->width, 1280);
  EXPECT_EQ(plain->height, 720);
  EXPECT_FALSE(plain->fullscreen || plain->devHost);
}

TEST(CommandLine, ReadsTheRoomOptions) {
  std::string error;
  auto host = ParseCommandLine({"--host-room", "--room-server", "http://10.0.0.2:8080/"}, error);
  ASSERT_TRUE(host) << error;
  EXPECT_TRUE(host->hostRoom);
  EXPECT_EQ(host->roomServer, "http://10.0.0.2:8080/");
  auto guest = ParseCommandLine({"--join-room", "acde"}, error);
  ASSERT_TRUE(guest) << error;
  EXPECT_FALSE(guest->hostRoom);
  // The parser hands the code on as typed, so a lower-case code stays lower-case in the result.
  EXPECT_EQ(guest->joinRoom, "acde") << "the link reads the code in either case";
}

TEST(CommandLine, RejectsBadOptionsAndValuesInOneLine) {
  // Messages are compared whole, so their wording and printed ranges are part of what the parser
  // promises. An option at the end of the list lacks a value, while an empty string is a value and
  // gets a message of its own. "-1" after --frames is taken as its value, not as another option,
  // and "1.5" is refused rather than read as 1. In the pairs with --headless that option comes
  // last, so the conflict cannot be settled while the first one is being read.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--fast"}, "unknown option \"--fast\""},
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "ten"}, "option --frames needs a whole number from 0 to 2147483647, not \"ten\""},
      {{"--frames", "-1"}, "option --frames needs a whole number from 0 to 2147483647, not \"-1\""},
      {{"--seed", "1.5"}, "option --seed needs a whole number from 0 to 4294967295, not \"1.5\""},
      {{"--data-dir", ""}, "option --data-dir needs a directory"},
      {{"--width", "10"}, "option --width needs a whole number from 64 to 16384, not \"10\""},
      {{"--screenshot"}, "option --screenshot needs a value"},
      {{"--players", "3"}, "option --players needs a whole number from 1 to 2, not \"3\""},
      {{"--screenshot", "x.png", "--headless"}, "option --screenshot needs the window: it cannot go with --headless"},
      {{"--replay", ""}, "option --replay needs a file name"},
      {{"--record", "s.replay", "--headless"},
       "option --record records the window's input: it cannot go with --headless"},
      {{"--ads", "unity"}, "option --ads needs house or none, not \"unity\""},
      {{"--ad-test-mode", "yes"}, "option --ad-test-mode needs on or off, not \"yes\""},
      {{"--host-room", "--headless"}, "a room race needs the window: it cannot go with --headless"},
      {{"--join-room", "ACDE", "--headless"}, "a room race needs the window: it cannot go with --headless"},
      {{"--host-room", "--join-room", "ACDE"}, "option --host-room cannot go with --join-room"},
      {{"--join-room", ""}, "option --join-room needs a room code"},
  };
  for (const auto& [args, message] : cases) {
    // A new string for each case keeps a message left by the case before from passing for this
    // one's.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, error));
    EXPECT_EQ(error, message);
  }
}

TEST(CommandLine, ReadsALevelThatIsNotWholeAndTheFlagsThatPrintAndQuit) {
  std::string error;
  // --version and -h only set their flags here: the parse still succeeds and reads the options
  // beside them.
  auto cl = ParseCommandLine({"--autoplay", "--difficulty", "9.5", "--version", "-h"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->difficulty, 9.5f);
  EXPECT_TRUE(cl->version);
  EXPECT_TRUE(cl->help);
  // Zero lies outside the 1 to 10 that the option accepts, so it can stand for a level not given.
  EXPECT_EQ(ParseCommandLine({}, error)->difficulty, 0) << "the demo's own level";
  // The bounds hold for the fraction too: 10.5 cut to 10 would wrongly pass. "nan" can be read as
  // a float and is neither below 1 nor above 10, so a check made of those two comparisons alone
  // would let it through.
  for (const char* bad : {"0.5", "10.5", "nan", "fast"}) {
    EXPECT_FALSE(ParseCommandLine({"--difficulty", bad}, error));
    EXPECT_EQ(error, "option --difficulty needs a number from 1 to 10, not \"" + std::string(bad) + "\"");
  }
  EXPECT_TRUE(VersionLine().starts_with("snailrace "));
}

// --help and the README list the same options with the same words: both come from one table.
TEST(CommandLine, TheReadmesTableIsTheOneTheOptionsWrite) {
  // A README that cannot be opened leaves the text empty, and the search below then fails instead
  // of passing unnoticed.
  std::ifstream readme(SNAIL_README);
  std::stringstream text;
  text << readme.rdbuf();
  // The table must stand in the README character for character; a failure prints the one to put
  // there.
  EXPECT_NE(text.str().find(OptionsMarkdown()), std::string::npos) << "README.md's table of options should read:\n"
                                                                   << OptionsMarkdown();
  for (const char* name : {"--difficulty N ", "--seed N ", "--version ", "--help "})
    EXPECT_NE(Usage().find(name), std::string::npos) << name;
  // A name one column short of the paragraphs is parted from its paragraph by a line, not by one
  // space, which the man page's help2man would read as part of the name.
  EXPECT_NE(Usage().find("  --screenshot FILE\n"), std::string::npos) << Usage();
}

TEST(CommandLine, DefaultDataDirFollowsXdg) {
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(DefaultDataDir(), "/tmp/xdg/snailrace");
  // XDG_DATA_HOME has to be gone before the second check: the fallback to .local/share under HOME
  // applies only without it.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(DefaultDataDir(), "/home/p/.local/share/snailrace");
}

}  // namespace
}  // namespace snail::test
