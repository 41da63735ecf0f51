// The frame's input snapshot: touch phases across frames, keys, typed text, the back key, the
// mouse and the screen keyboard, fed through the headless input script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;

// Feeds scripted events to a headless game and compares, frame by frame, what the Input functions
// report. Script events carry the number of the frame they belong to; Frames steps the driver and
// has a callback describe the snapshot after each step, so on a fresh driver the first string
// belongs to frame 1. The keyboard tests step once before opening the keyboard, which shifts their
// lists to begin at frame 2. The last test reads a script from text instead of building it by
// calls.
const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Cancelled:
      return "Cancelled";
  }
  return "?";
}

// Runs a script and writes down one line per frame of what the snapshot shows.
struct ScriptedInput : ::testing::Test {
  HeadlessGame game;
  // Members are initialised in the order they are declared: the driver needs the game's engine,
  // and the script reference needs the driver.
  HeadlessDriver driver{game.engine()};
  InputScript& script = driver.inputScript();

  template <class Describe>
  std::vector<std::string> Frames(int count, Describe describe) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) {
      driver.Step();
      frames.push_back(describe());
    }
    return frames;
  }
  static std::string Touches() {
    std::string s;
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      s += (s.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + PhaseName(t.phase);
    }
    return s;
  }
};

TEST_F(ScriptedInput, TouchPhasesFollowEachFingerAcrossFrames) {
  script.TouchBegin(1, 0, {10, 10})
      .Tap(1, 1, {50, 50})  // down and up before the same frame
      .TouchMove(3, 0, {12, 10})
      .TouchBegin(4, 2, {90, 90})
      .TouchCancel(4, 2)
      .TouchEnd(5, 0, {12, 10});
  // Finger 1 goes down and up within frame 1, yet shows Began there and Ended in frame 2, so a
  // quick tap is not lost. Finger 2 is cancelled in frame 4 and shows it in frame 5. A finger
  // without an event, like finger 0 in frame 2, is Stationary.
  EXPECT_THAT(Frames(6, Touches), ElementsAre("0:Began 1:Began", "0:Stationary 1:Ended", "0:Moved",
                                              "0:Stationary 2:Began", "0:Ended 2:Cancelled", ""));
}

TEST_F(ScriptedInput, KeysHeldAreToldApartFromKeysThatWentDownThisFrame) {
  script.KeyDown(1, Key::A).KeyUp(3, Key::A).KeyPress(4, Key::F11);
  auto keys = [] {
    std::string s;
    for (Key k : {Key::A, Key::F11}) {
      std::string name(KeyName(k));
      if (Input::GetKey(k)) s += name + " held ";
      if (Input::GetKeyDown(k)) s += name + " down ";
      if (Input::GetKeyUp(k)) s += name + " up ";
    }
    return s;
  };
  // Down and up each last a single frame, and a key is no longer held in its up frame. The F11
  // press scripted for frame 4 is spread over two frames: down in 4, up in 5.
  EXPECT_THAT(Frames(6, keys), ElementsAre("A held A down ", "A held ", "A up ", "F11 held F11 down ", "F11 up ", ""));
}

TEST_F(ScriptedInput, TypedTextAndTheBackKeyBelongToTheirFrame) {
  // Two texts for one frame are joined in order. Back lasts one frame, whereas Escape counts as
  // back from its press in frame 4 until its release in 6.
  script.Text(1, "ab").Text(1, "c").Text(2, "f").Back(2).KeyDown(4, Key::Escape).KeyUp(6, Key::Escape);
  auto state = [] { return "typed '" + Input::inputString() + "'" + (Input::backPressed() ? ", back" : ""); };
  EXPECT_THAT(Frames(7, state), ElementsAre("typed 'abc'", "typed 'f', back", "typed ''", "typed '', back",
                                            "typed '', back", "typed ''", "typed ''"))
      << "the back key is held for as many frames as the key is";
}

TEST_F(ScriptedInput, TheMouseButtonGoesDownAndUpInSeparateFrames) {
  script.MouseMove(1, {5, 6}).Click(2, {40, 30});
  auto mouse = [] {
    Vector2 p = Input::mousePosition();
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) +
           (Input::GetMouseButton(0) ? " held" : "") + (Input::GetMouseButtonDown(0) ? " down" : "") +
           (Input::GetMouseButtonUp(0) ? " up" : "");
  };
  // The click scripted for frame 2 is released in frame 3, and the position stays where the
  // pointer was last put.
  EXPECT_THAT(Frames(4, mouse), ElementsAre("5,6", "40,30 held down", "40,30 up", "40,30"));
}

TEST_F(ScriptedInput, TheScreenKeyboardShowsTheLastTextOneFrameBeforeItIsDone) {
  driver.Step();
  ScreenKeyboardOptions options;
  options.autocorrection = false;
  options.placeholder = "Enter Name";
  ScreenKeyboard& keyboard = ScreenKeyboard::Open("AB", options);
  EXPECT_TRUE(keyboard.active());
  EXPECT_EQ(keyboard.options().placeholder, "Enter Name");
  script.KeyboardText(3, "ABC").KeyboardText(4, "ABCD").KeyboardDone(4);
  auto state = [&] {
    return keyboard.text() + (keyboard.done() ? " done" : "") + (keyboard.active() ? " active" : "");
  };
  // The list covers frames 2 to 5. The text and the end both arrive in frame 4, but that frame
  // still shows "ABCD" as active and done follows in 5, so code watching an active keyboard sees
  // the final text.
  EXPECT_THAT(Frames(4, state), ElementsAre("AB active", "ABC active", "ABCD active", "ABCD done"));
  EXPECT_FALSE(keyboard.wasCancelled());
}

TEST_F(ScriptedInput, OnADesktopTypingEditsTheScreenKeyboard) {
  driver.Step();
  ScreenKeyboard& keyboard = ScreenKeyboard::Open("snä");
  // The last letter takes two bytes in UTF-8, and a single Backspace must remove both, leaving
  // "sn".
  script.KeyPress(2, Key::Backspace).KeyPress(4, Key::Backspace).Text(6, "x!").KeyPress(6, Key::Return);
  auto state = [&] { return keyboard.text() + (keyboard.done() ? " done" : ""); };
  EXPECT_THAT(Frames(6, state), ElementsAre("sn", "sn", "s", "s", "sx!", "sx! done"))
      << "Backspace takes a whole character; Return closes after a frame that shows the last edit";
  // Opened after frame 7. The checks below read the new text through the earlier reference, so
  // Open hands out the same keyboard object again.
  ScreenKeyboard::Open("again");
  script.KeyboardCancel(8);
  driver.Step(2);
  EXPECT_TRUE(keyboard.done());
  EXPECT_TRUE(keyboard.wasCancelled());
  // Cancelling marks the keyboard as done but leaves its text alone.
  EXPECT_EQ(keyboard.text(), "again");
}

TEST(InputScript, ReadsTheTextFormAndSkipsABadLineWithALogLine) {
  HeadlessGame game;
  InputScript script = InputScript::Parse(
      "# a tap, some typing and the back key\n"
      "1 touch-begin 0 100.5 200\n"
      "1 touch-end 0 100.5 200\n"
      "2 text hello world\n"
      "2 key-press Space\n"
      "3 jump 1 2\n"
      "3 back\n"
      "4 mouse-down 5 5 1\n");
  // Counts events, not lines: six lines remain without the comment and the bad one, and they give
  // eight events.
  EXPECT_EQ(script.size(), 8u);
  EXPECT_TRUE(game.log().Has("Input script line 6 skipped: unknown event \"jump\""));

  HeadlessDriver driver(game.engine());
  // Has to be set before the first step, since the script has events for frame 1.
  driver.SetInputScript(std::move(script));
  driver.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100.5f, 200}));
  driver.Step();
  // Everything after the word "text" is typed, including the space inside it.
  EXPECT_EQ(Input::inputString(), "hello world");
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  // Two steps reach frame 4, where the last number on the mouse line picks button 1.
  driver.Step(2);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(driver.inputScript().finished());
}

}  // namespace
}  // namespace snail::test
