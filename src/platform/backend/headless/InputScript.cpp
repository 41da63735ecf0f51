// Timed input: building, feeding and reading the text form.
#include "platform/backend/headless/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextLines.h"

namespace snail {

// Keeps timed input events in a list and hands them to the input system as their frames come up.
// Parse splits a text into lines, ReadLine checks each one and calls the matching builder method,
// and these all end in At, which places the event by frame. FeedUpTo then moves next_ through the
// list, so next_ divides what has been queued from what is still to come.
InputScript& InputScript::At(std::int64_t frame, InputEvent event) {
  auto at = std::upper_bound(events_.begin(), events_.end(), frame,
                             [](std::int64_t f, const Timed& t) { return f < t.frame; });
  // An event for a frame already fed goes out with the next feed, after what is fed already.
  at = std::max(at, events_.begin() + static_cast<std::ptrdiff_t>(next_));
  // upper_bound passes over equal frames: with 3, 5, 5, 9 held and nothing fed, another event for
  // 5 lands at index 3, after both fives. Inserting at next_ or later leaves the fed events in
  // place, so next_ stays right.
  events_.insert(at, Timed{frame, std::move(event)});
  return *this;
}

// Fed events stay in the list and only next_ moves, so size() still counts them and a second call
// for the same frame queues nothing twice.
void InputScript::FeedUpTo(std::int64_t frame, InputSystem& input) {
  while (next_ < events_.size() && events_[next_].frame <= frame) input.QueueEvent(events_[next_++].event);
}

namespace {

// Built by appending: g++ 12 warns falsely (-Wrestrict) about a literal + std::string here.
std::string Quote(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// The words are views into the line and are valid only as long as its text is.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The text after the first `n` words of the line, without the one space that follows them.
std::string_view RestAfter(std::string_view line, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t w = 0; w < n; ++w) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  // Drops just one separator, so "5 text  hi" with two spaces yields " hi", and "5 text" yields an
  // empty text.
  if (i < line.size()) ++i;
  return line.substr(std::min(i, line.size()));
}

// Reads one line into `script`; returns what is wrong with it, or an empty text.
std::string ReadLine(std::string_view line, InputScript& script) {
  std::vector<std::string_view> w = Words(line);
  // Only a "#" that begins the first word makes a comment; later in a line it is ordinary content.
  // Words never returns an empty word, so front() has a character to read.
  if (w.empty() || w[0].front() == '#') return {};
  if (w.size() < 2) return "a frame number and an event are needed";
  std::optional<int> frameNumber = numfmt::ParseInt(w[0]);
  if (!frameNumber || *frameNumber < 0) return Quote(w[0]) + " is not a frame number";
  const std::int64_t frame = *frameNumber;
  const std::string_view event = w[1];

  // A missing word reads as no value, just like a malformed one, so the checks below need not test
  // the count before they index.
  auto number = [&](std::size_t i) { return i < w.size() ? numfmt::ParseFloat(w[i]) : std::nullopt; };
  auto point = [&](std::size_t i) -> std::optional<Vector2> {
    auto x = number(i), y = number(i + 1);
    if (!x || !y) return std::nullopt;
    return Vector2{*x, *y};
  };
  auto fingerId = [&]() -> std::optional<int> { return w.size() > 2 ? numfmt::ParseInt(w[2]) : std::nullopt; };
  auto wantWords = [&](std::size_t n) { return w.size() == n; };

  if (event == "touch-begin" || event == "touch-move" || event == "touch-end" || event == "tap") {
    auto f = fingerId();
    auto at = point(3);
    // Everything is checked before the script is touched, so a rejected line adds no event, not
    // even the first half of a tap.
    if (!wantWords(5) || !f || !at) return std::string(event) + " needs a finger id, x and y";
    if (event == "touch-begin") script.TouchBegin(frame, *f, *at);
    if (event == "touch-move") script.TouchMove(frame, *f, *at);
    if (event == "touch-end") script.TouchEnd(frame, *f, *at);
    if (event == "tap") script.Tap(frame, *f, *at);
    return {};
  }
  if (event == "touch-cancel") {
    auto f = fingerId();
    if (!wantWords(3) || !f) return "touch-cancel needs a finger id";
    script.TouchCancel(frame, *f);
    return {};
  }
  if (event == "mouse-move" || event == "mouse-down" || event == "mouse-up" || event == "click") {
    auto at = point(2);
    // Four words mean button 0 and five name it: "8 mouse-down 10 20 1" presses button 1. A fifth
    // word after mouse-move or click is refused below even if it is a number.
    std::optional<int> button = w.size() == 5 ? numfmt::ParseInt(w[4]) : std::optional<int>(0);
    const bool buttonAllowed = event == "mouse-down" || event == "mouse-up";
    if (!at || !button || (w.size() != 4 && !(buttonAllowed && w.size() == 5)))
      return std::string(event) + (buttonAllowed ? " needs x and y, and may name a button" : " needs x and y");
    if (event == "mouse-move") script.MouseMove(frame, *at);
    if (event == "mouse-down") script.MouseDown(frame, *at, *button);
    if (event == "mouse-up") script.MouseUp(frame, *at, *button);
    if (event == "click") script.Click(frame, *at);
    return {};
  }
  if (event == "key-down" || event == "key-up" || event == "key-press") {
    // A wrong word count skips the look-up, so it gives the same message as an unknown key name.
    std::optional<Key> key = wantWords(3) ? KeyFromName(w[2]) : std::nullopt;
    if (!key) return std::string(event) + " needs a key name such as A, Alpha1, Space or Escape";
    if (event == "key-down") script.KeyDown(frame, *key);
    if (event == "key-up") script.KeyUp(frame, *key);
    if (event == "key-press") script.KeyPress(frame, *key);
    return {};
  }
  if (event == "text" || event == "keyboard-text") {
    // Taken from the raw line rather than from the words, which would lose the spacing inside the
    // text.
    std::string rest(RestAfter(line, 2));
    if (event == "text") script.Text(frame, rest);
    if (event == "keyboard-text") script.KeyboardText(frame, rest);
    return {};
  }
  if (event == "back" || event == "keyboard-done" || event == "keyboard-cancel") {
    if (!wantWords(2)) return std::string(event) + " takes nothing more";
    if (event == "back") script.Back(frame);
    if (event == "keyboard-done") script.KeyboardDone(frame);
    if (event == "keyboard-cancel") script.KeyboardCancel(frame);
    return {};
  }
  return std::string("unknown event ") + Quote(event);
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
  InputScript script;
  ForEachLine(text, [&](std::size_t lineNumber, std::string_view line) {
    std::string problem = ReadLine(line, script);
    if (!problem.empty()) Log::Error("Input script line " + std::to_string(lineNumber) + " skipped: " + problem);
    return true;
  });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Input script \"" + path.string() + "\" cannot be read");
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  // The temporary string lives until Parse returns, and text events hold their own copies, so the
  // script keeps no view into it.
  return Parse(content.str());
}

}  // namespace snail
