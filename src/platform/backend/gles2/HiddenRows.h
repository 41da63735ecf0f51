// Rows of target pixels that opaque bands drawn later cover across the whole width of a picture
// drawn before them: the earlier picture draws only the rows between them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace snail {

class HiddenRows {
 public:
  // Each band the picture skips costs it one more draw between bands: a few at most.
  static constexpr std::size_t kMaxBands = 3;
  struct Band {
    int from = 0, to = 0;  // rows [from, to)
  };

  // Adds rows [from, to), merged with the bands it touches; past kMaxBands the shortest goes.
  void Add(int from, int to) {
    if (from >= to) return;
    std::array<Band, kMaxBands + 1> all{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      const Band& b = bands_[i];
      if (b.to < from || b.from > to) {
        all[n++] = b;
      } else {
        from = std::min(from, b.from);
        to = std::max(to, b.to);
      }
    }
    all[n++] = {from, to};
    std::sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n),
              [](const Band& a, const Band& b) { return a.from < b.from; });
    if (n > kMaxBands) {
      auto shortest = std::min_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n),
                                       [](const Band& a, const Band& b) { return a.to - a.from < b.to - b.from; });
      std::copy(shortest + 1, all.begin() + static_cast<std::ptrdiff_t>(n), shortest);
      --n;
    }
    std::copy(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n), bands_.begin());
    count_ = n;
  }
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  // Bottom to top, disjoint and not touching.
  const Band& operator[](std::size_t i) const { return bands_[i]; }
  // Whether one band holds the rows lo … hi whole.
  bool Covers(float lo, float hi) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (static_cast<float>(bands_[i].from) <= lo && static_cast<float>(bands_[i].to) >= hi) return true;
    return false;
  }

 private:
  std::array<Band, kMaxBands> bands_{};
  std::size_t count_ = 0;
};

}  // namespace snail
