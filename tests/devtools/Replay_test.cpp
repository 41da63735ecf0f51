// Replays: the text form read and written back, bad lines, and a replayed tap acting as a touch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/ReplayPlayer.h"
#include "devtools/ReplayScript.h"
#include "devtools/SessionRecorder.h"
#include "platform/input/InputEvent.h"
#include "platform/text/NumberFormat.h"
#include "support/TempDir.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

using Kind = ReplayStep::Kind;
using Phase = ReplayStep::Phase;
using Mode = PlayerSlot::ControllerType;

// The text is already in the exact form Write gives (key names in lower case, finger 0 left
// unsaid, quotes only where a name or text needs them), so parsing it and writing it back can be
// compared letter by letter.
TEST(ReplayScript, ReadsEveryKindOfStepAndWritesItBackTheSame) {
  const std::string text =
      "at 0.0167 touch 640 360 down\n"
      "at 0.05 touch 641.25 362.5 move finger 2\n"
      "at 0.1 touch 641.25 362.5 up finger 2\n"
      "at 0.1 touch 10 20 cancel\n"
      "at 2.5 tap Button1P\n"
      "at 2.5 tap \"#3\"\n"
      "at 2.5 tap \"Save \\\"Button\\\"\" finger 1\n"
      "at 3.1 key escape down\n"
      "at 3.2 key alpha1 up\n"
      "at 4 text \"abc def! \\\\ # \\\"q\\\"\"\n"
      "at 5 back\n";
  std::string error;
  // The comment and the blank line come first to shift the line numbers. The last line has no line
  // break at its end, so the parser must also take a step that runs up to the end of the input.
  std::optional<ReplayScript> script =
      ReplayScript::Parse("# a comment\n\n" + text + "  # the end\nat 6 back # and a comment after a step", error);
  ASSERT_TRUE(script) << error;
  // Eleven steps from the text and one from the added last line; comments and blank lines make no
  // steps.
  ASSERT_EQ(script->steps.size(), 12u);
  // Inside quotes a # belongs to the name. Read as a comment it would leave the tap without a
  // target.
  EXPECT_EQ(script->steps[5].target, "#3");
  EXPECT_EQ(script->steps[11].time, 6);
  // The added step at 6 seconds is not part of the text, so it goes before the comparison with
  // Write.
  script->steps.pop_back();
  const ReplayStep& move = script->steps[1];
  EXPECT_EQ(move.kind, Kind::Touch);
  EXPECT_EQ(move.phase, Phase::Move);
  EXPECT_EQ(move.finger, 2);
  EXPECT_FLOAT_EQ(move.at.x, 641.25f);
  EXPECT_EQ(move.line, 4);  // after the comment and the blank line
  EXPECT_EQ(script->steps[6].target, "Save \"Button\"");
  EXPECT_EQ(script->steps[6].finger, 1);
  EXPECT_EQ(script->steps[7].key, Key::Escape);
  EXPECT_EQ(script->steps[9].target, "abc def! \\ # \"q\"");
  EXPECT_EQ(script->steps[10].kind, Kind::Back);

  EXPECT_EQ(script->Write(), text);
  std::optional<ReplayScript> again = ReplayScript::Parse(script->Write(), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->steps, script->steps);
}

TEST(ReplayScript, KeyNamesReadInAnyCaseAndStepsFallIntoTimeOrder) {
  std::string error;
  std::optional<ReplayScript> script =
      ReplayScript::Parse("at 2 key Escape up\nat 1 key ESCAPE down\nat 2 key LeftArrow down\n", error);
  // The step at 1 second moves to the front, while the two steps at 2 seconds keep the order they
  // were written in. The sort must therefore be stable, or a key's up and another's down could
  // change places.
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->Write(), "at 1 key escape down\nat 2 key escape up\nat 2 key leftarrow down\n");
}

TEST(ReplayScript, TheFirstBadLineIsNamedWithWhatIsWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"jump 1", "line 1: a step reads \"at <seconds> touch|tap|key|text|back ...\""},
      {"# ok\nat soon back", "line 2: \"soon\" is not a time in seconds from 0 to 86400"},
      {"at -1 back", "line 1: \"-1\" is not a time in seconds from 0 to 86400"},
      {"at 1e9 back", "line 1: \"1e9\" is not a time in seconds from 0 to 86400"},
      {"at 1e300 back", "line 1: \"1e300\" is not a time in seconds from 0 to 86400"},
      {"at inf back", "line 1: \"inf\" is not a time in seconds from 0 to 86400"},
      {"seed -1", "line 1: seed needs a whole number from 0 to 4294967295"},
      {"seed 4294967296", "line 1: seed needs a whole number from 0 to 4294967295"},
      {"seed", "line 1: seed needs a whole number from 0 to 4294967295"},
      {"at 1 touch 5 down", "line 1: touch needs x, y and down, move, up or cancel, then maybe \"finger <id>\""},
      {"at 1 touch 5 6 down finger x",
       "line 1: touch needs x, y and down, move, up or cancel, then maybe \"finger <id>\""},
      {"at 1 tap", "line 1: tap needs an object's name, then maybe \"finger <id>\""},
      {"at 1 key escape pressed", "line 1: key needs a key name (such as escape, a, alpha1 or space) and down or up"},
      {"at 1 key nokey down", "line 1: key needs a key name (such as escape, a, alpha1 or space) and down or up"},
      {"at 1 text abc", "line 1: text needs the typed text in quotes"},
      {"at 1 text \"abc", "line 1: a quote is not closed"},
      {"at 1 back now", "line 1: back takes nothing more"},
      {"at 1 back\nat 2 swipe", "line 2: unknown step \"swipe\" (touch, tap, key, text or back)"},
  };
  for (const auto& [text, message] : cases) {
    // A fresh string for each case, so a message left from the case before cannot pass for this
    // one.
    std::string error;
    EXPECT_FALSE(ReplayScript::Parse(text, error)) << text;
    EXPECT_EQ(error, message);
  }
}

TEST(SessionRecorder, WritesTouchesKeysAndTextAsAReplayAndLeavesTheRestOut) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "session.replay";
  {
    // The recorder lives only in this inner block, so it is gone before Load reads the file. The
    // seed is above 2147483647, the largest signed 32-bit number, and would come back changed if
    // it passed through an int.
    SessionRecorder recorder(file, 4000000000u);
    ASSERT_TRUE(recorder.isOpen());
    recorder.Record(InputEvent::FingerDown(0, {100.5f, 200}), 1.0 / 60);
    recorder.Record(InputEvent::MouseMove({3, 4}), 0.5);  // the development host's mouse
    recorder.Record(InputEvent::FingerUp(0, {100.5f, 200}), 2.0 / 60);
    recorder.Record(InputEvent::KeyDown(Key::Escape), 1);
    recorder.Record(InputEvent::Typed("hi \"you\""), 1.5);
  }
  std::string error;
  std::optional<ReplayScript> script = ReplayScript::Load(file, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->seed, 4000000000u);
  // Times are rounded to four decimals: 1/60 is 0.016667 and becomes 0.0167, 2/60 becomes 0.0333.
  // The mouse move leaves no line, and the quotes inside the typed text are escaped so that it can
  // be read again.
  EXPECT_EQ(script->Write(),
            "seed 4000000000\n"
            "at 0.0167 touch 100.5 200 down\n"
            "at 0.0333 touch 100.5 200 up\n"
            "at 1 key escape down\n"
            "at 1.5 text \"hi \\\"you\\\"\"\n");
}

class ReplayRace : public RaceFixture {};

// The tap button of lane 0 is the first "Button": a replayed tap on it stops the bar on the fart
// zone and switches the lane to the button, as a finger on it does; lane 1 stays on its bar.
TEST_F(ReplayRace, ATapByNameActsAsAFingerOnThatObject) {
  StartRace();
  // With the knob held in the fart zone, the exact frame in which the tap lands does not change
  // the result.
  HoldKnobAt(0, 134);
  game.Step();
  // Script times are on the game's clock and do not count from the player's installation, so the
  // step is set relative to now.
  const double at = Time::timeAsDouble() + 0.25;
  std::string error;
  std::optional<ReplayScript> script = ReplayScript::Parse("at " + numfmt::General(at) + " tap Button\n", error);
  ASSERT_TRUE(script) << error;
  auto& player = game.engine().InstallSystem(std::make_unique<ReplayPlayer>(game.engine(), std::move(*script)));

  // A quarter of a second is 15 frames at 60 a second. After 13 the tap is not yet due, and the 4
  // frames allowed next cover its time and the touch working through to the lane.
  game.Step(13);
  EXPECT_EQ(slot(0).CurrentControllerType, Mode::Bar) << "before its time";
  ASSERT_TRUE(game.StepUntil([&] { return slot(0).CurrentControllerType == Mode::Button; }, 4));
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Fart);
  EXPECT_EQ(slot(1).CurrentControllerType, Mode::Bar);
}

TEST_F(ReplayRace, ATapOnANameThatIsNotThereIsLoggedWithItsLineAndSkipped) {
  StartRace();
  std::string error;
  // The step's time has already passed when the player is installed, so it is due in the very next
  // frame. It is written on the second line so that the log shows the number from the script and
  // not the step's index.
  std::optional<ReplayScript> script = ReplayScript::Parse("# none\nat 0 tap NoSuchButton\n", error);
  ASSERT_TRUE(script) << error;
  auto& player = game.engine().InstallSystem(std::make_unique<ReplayPlayer>(game.engine(), std::move(*script)));
  game.Step();
  // The missing target does not hold the replay up: the step is used after one frame and is not
  // tried again.
  EXPECT_TRUE(player.finished());
  EXPECT_TRUE(game.log().Has("Replay line 2: tap NoSuchButton skipped: no active object of that name can be touched"));
}

}  // namespace
}  // namespace snail::test
