// The keys of a keyboard that the game and its tools can ask about.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace snail {

// Named as the keys' labels: letters, Alpha0 … Alpha9 for the digit row, then the rest. Escape is
// also the device's back key.
enum class Key : std::uint8_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  Count  // not a key: the number of keys
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// The key's name as above ("A", "Alpha7", "Escape", "F11").
std::string_view KeyName(Key key);
// The key of that name in any case ("Escape", "escape"); empty for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace snail
