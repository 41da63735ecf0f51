// The engine's finger ids for a platform's touch identifiers: each new touch takes the smallest
// free id from 1, as phones number fingers (0 is the mouse), and gives it back when it lifts.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace snail {

class FingerIds {
 public:
  // The id of `touch`, given it now if it has none.
  int For(std::int64_t touch);
  // `touch` has lifted: its id is free again.
  void Release(std::int64_t touch);

 private:
  std::vector<std::pair<std::int64_t, int>> ids_;  // touch → finger id
};

}  // namespace snail
