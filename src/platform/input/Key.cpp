// The names of the keys.
#include "platform/input/Key.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace snail {

namespace {

// Translates between key values and their text names through one table indexed by the
// enumeration's value, so the order here must match Key's. KeyName reads the table directly, while
// KeyFromName searches it linearly and turns the matching index back into a Key.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",    "A",        "B",         "C",         "D",          "E",           "F",
    "G",       "H",        "I",         "J",         "K",          "L",           "M",
    "N",       "O",        "P",         "Q",         "R",          "S",           "T",
    "U",       "V",        "W",         "X",         "Y",          "Z",           "Alpha0",
    "Alpha1",  "Alpha2",   "Alpha3",    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",  "Alpha9",   "Space",     "Return",    "Escape",     "Backspace",   "Tab",
    "Delete",  "UpArrow",  "DownArrow", "LeftArrow", "RightArrow", "F1",          "F2",
    "F3",      "F4",       "F5",        "F6",        "F7",         "F8",          "F9",
    "F10",     "F11",      "F12",       "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",
};
// With too few names the array's tail would be empty strings, so this comparison fails; too many
// do not compile.
static_assert(kNames.back() == "RightAlt", "one name per key, in the order of the enumeration");

}  // namespace

std::string_view KeyName(Key key) {
  auto index = static_cast<std::size_t>(key);
  // Count and larger values fall outside the table and read as "None".
  return index < kNames.size() ? kNames[index] : "None";
}

std::optional<Key> KeyFromName(std::string_view name) {
  auto sameLetter = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  // Starts at 1 so that "None" gives an empty result, not Key::None.
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (std::equal(kNames[i].begin(), kNames[i].end(), name.begin(), name.end(), sameLetter))
      return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace snail
