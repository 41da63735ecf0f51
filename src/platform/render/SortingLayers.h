// The fixed, ordered table of sorting layers: drawables of a later layer are drawn over earlier ones.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace snail {

// "Background" (scenery behind everything), "Default" (where drawables start), "Foreground"
// (in front of the racers) and "UI" (the interface, drawn by an interface camera).
class SortingLayers {
 public:
  static constexpr std::array<std::string_view, 4> kNames{"Background", "Default", "Foreground", "UI"};
  static constexpr int kDefault = 1;
  static constexpr int kInterface = 3;

  static constexpr int count() { return static_cast<int>(kNames.size()); }
  // The layer's index (its drawing rank), or -1 for a name that is not in the table.
  static int IdOf(std::string_view name);
  // The name of a valid index.
  static std::string_view NameOf(int id) { return kNames.at(static_cast<std::size_t>(id)); }

  // Bit masks of layers, for the layers a camera draws.
  using Mask = std::uint32_t;
  static constexpr Mask kAll = (1u << kNames.size()) - 1;
  static constexpr Mask Bit(int id) { return 1u << id; }
  // The mask of the named layers; unknown names are left out (with a log line).
  static Mask MaskOf(std::initializer_list<std::string_view> names);
};

}  // namespace snail
