// A rectangle from its bottom-left corner, its width and its height.
#pragma once

namespace snail {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace snail
