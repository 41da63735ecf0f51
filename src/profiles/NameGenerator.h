// Default names for profiles saved without one: a snail word and a number, not yet taken.
#pragma once

#include <string>

namespace snail::Assets {

class NameGenerator {
 public:
  static constexpr const char* kWords[10] = {"SNAIL",  "SLUG",     "LAZY",  "SLOW",   "SLOUCH",
                                             "STICKY", "SLIPPERY", "SHELL", "CRUNCH", "SLIMY"};

  // A name that is not empty and that no profile of the list has.
  static std::string GenerateName();
  // One candidate: a word and a number 0 … 99, drawn uniformly.
  static std::string DoTheGeneration();
  // Whether a profile of the list has exactly this name (case-sensitive).
  static bool IsNameInProfileList(const std::string& Name);
};

}  // namespace snail::Assets
