// What the log shows on standard error at each level, and what its sinks receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace snail::test {
namespace {

// Checks what a log line looks like on standard error and what reaches a sink. Echoed sets up
// fresh LogSinks, captures standard error around a single Write and returns the text, so table
// cases cannot affect one another. The sink test turns echoing off and collects lines through a
// callback instead.
std::string Echoed(bool verbose, LogLevel level, const std::string& text) {
  LogSinks sinks;
  sinks.SetVerbose(verbose);
  ::testing::internal::CaptureStderr();
  sinks.Write(level, text);
  return ::testing::internal::GetCapturedStderr();
}

TEST(Log, MarksAnErrorOnceAndShowsDebugLinesOnlyWhenVerbose) {
  struct Case {
    bool verbose;
    LogLevel level;
    std::string text, echoed;
  };
  // An error line gets the "error: " mark unless its text already starts with that word, capital
  // or not; "Errors of the font" shows that no colon is needed.
  const std::vector<Case> cases = {
      {false, LogLevel::Info, "Adding User A to profile list", "Adding User A to profile list\n"},
      {false, LogLevel::Error, "Cannot save the settings file", "error: Cannot save the settings file\n"},
      {false, LogLevel::Error, "Error: Couldn't connect to server", "Error: Couldn't connect to server\n"},
      {false, LogLevel::Error, "error: already marked", "error: already marked\n"},
      {false, LogLevel::Error, "Errors of the font", "Errors of the font\n"},
      {false, LogLevel::Debug, "BonusPickup Became Visible", ""},
      {true, LogLevel::Debug, "BonusPickup Became Visible", "debug: BonusPickup Became Visible\n"},
      {true, LogLevel::Info, "Race from the command line", "Race from the command line\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Echoed(c.verbose, c.level, c.text), c.echoed) << c.text;
}

TEST(Log, SinksGetEveryLineAsWrittenWhateverIsEchoed) {
  LogSinks sinks;
  sinks.SetEcho(false);
  std::vector<std::string> seen;
  sinks.AddSink([&](const LogLine& line) { seen.push_back(line.text); });
  // Neither verbose nor echoed, yet the debug line must still reach the sink, without a "debug: "
  // mark.
  sinks.Write(LogLevel::Debug, "a dot placed");
  sinks.Write(LogLevel::Error, "Error: timeout");
  EXPECT_EQ(seen, (std::vector<std::string>{"a dot placed", "Error: timeout"}));
}

}  // namespace
}  // namespace snail::test
