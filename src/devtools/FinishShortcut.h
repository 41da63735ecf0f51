// A shortcut for tests of a whole journey on the development host: the first lane's snail taken to
// just before the finish line, so that the race still ends by the snail's own crossing and
// everything after it (the win screen, the scores) runs as after any race.
#pragma once

namespace snail {

class FinishShortcut {
 public:
  // How far before the line the snail is put.
  static constexpr float kShortOfTheFinish = 150;

  // Moves the snail and logs one line; false (and nothing moves) when no race is running or the
  // snail is already that close.
  static bool PutFirstSnailShortOfTheFinish();
};

}  // namespace snail
