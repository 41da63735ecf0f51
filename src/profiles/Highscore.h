// One row of a score server answer: a name with its score and rank.
#pragma once

#include <cstdint>
#include <string>

namespace snail {

struct Highscore {
  std::string username;
  float score = 0;
  std::int32_t rank = 0;

  Highscore(std::string name, float points, std::int32_t place)
      : username(std::move(name)), score(points), rank(place) {}
};

}  // namespace snail
