// A session's input as plain text, for replays in tests and bug reports: read, checked and written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/Key.h"

namespace snail {

// One line of a replay. `time` is seconds since the program started on the clock that runs on
// under a full-screen ad (so a replay can close one): the step is seen by the first frame whose
// Clock::unscaledTime reaches it.
struct ReplayStep {
  enum class Kind { Touch, Tap, Key, Text, Back };
  enum class Phase { Down, Move, Up, Cancel };  // Touch: all four; Key: Down and Up

  double time = 0;
  Kind kind = Kind::Touch;
  Phase phase = Phase::Down;
  int finger = 0;       // Touch, Tap
  Vector2 at;           // Touch: screen pixels of the drawable, (0, 0) the bottom-left corner, y up
  std::string target;   // Tap: the object's name; Text: the typed text (UTF-8)
  Key key = Key::None;  // Key
  int line = 0;         // where it stands in the file it was read from (0: made in code)

  bool operator==(const ReplayStep& other) const;
};

// The format, one step a line; "#" outside quotes starts a comment to the end of the line, and
// blank lines are skipped:
//   at <seconds> touch <x> <y> down|move|up|cancel [finger <id>]   a finger (default 0) on the screen
//   at <seconds> tap <name> [finger <id>]   down, and up a frame later, on the middle of the
//                                           collider of the first active object of that name
//   at <seconds> key <key name> down|up     key names as the keyboard's labels, any case:
//                                           a, alpha1, space, return, escape, backspace, leftarrow, f1
//   at <seconds> text "<text>"              typed text; \" and \\ stand for " and \ inside
//   at <seconds> back                       the back key (escape) pressed once
//   seed <N>                                the seed the recorded session ran with
// A time is at most a day (kMaxTime).
// A name with spaces or quotes is written in quotes, as text is. Times are written to 1/10 000 s
// and positions to 1/100 pixel; steps of one time keep their order.
class ReplayScript {
 public:
  static constexpr double kMaxTime = 86400;

  std::vector<ReplayStep> steps;  // in time order
  std::optional<std::uint32_t> seed;

  // Reads the text form. On the first line that does not read, `error` says "line N: what is
  // wrong" and the result is empty.
  static std::optional<ReplayScript> Parse(std::string_view text, std::string& error);
  // Reads a file; `error` also says when it cannot be read.
  static std::optional<ReplayScript> Load(const std::filesystem::path& path, std::string& error);
  // The text form of the seed and all steps, one line each.
  std::string Write() const;
  static std::string WriteSeed(std::uint32_t seed) { return "seed " + std::to_string(seed); }
  // One step's line, without the line end.
  static std::string WriteStep(const ReplayStep& step);
};

}  // namespace snail
