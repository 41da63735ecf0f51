// Finger ids for touch identifiers.
#include "platform/input/FingerIds.h"

#include <algorithm>

namespace snail {

// Keeps touches and ids as pairs in a flat list: For searches it by touch, then adds a pair;
// Release removes the pair.
int FingerIds::For(std::int64_t touch) {
  for (const auto& [known, id] : ids_)
    if (known == touch) return id;
  // With ids 1 and 3 taken, the count stops at 2.
  int id = 1;
  while (std::any_of(ids_.begin(), ids_.end(), [&](const auto& f) { return f.second == id; })) ++id;
  ids_.emplace_back(touch, id);
  return id;
}

void FingerIds::Release(std::int64_t touch) {
  std::erase_if(ids_, [&](const auto& f) { return f.first == touch; });
}

}  // namespace snail
