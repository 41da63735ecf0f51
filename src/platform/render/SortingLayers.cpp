// The sorting layer table.
#include "platform/render/SortingLayers.h"

#include <string>

#include "platform/core/Log.h"

namespace snail {

// Turns layer names into indices and bit masks by a linear, case-sensitive search of the name
// table.
int SortingLayers::IdOf(std::string_view name) {
  for (int i = 0; i < count(); ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

SortingLayers::Mask SortingLayers::MaskOf(std::initializer_list<std::string_view> names) {
  Mask mask = 0;
  // "Default" and "UI" set bits 1 and 3, giving 10; an empty list gives 0.
  for (std::string_view name : names) {
    int id = IdOf(name);
    if (id < 0)
      Log::Error("Unknown sorting layer \"" + std::string(name) + "\"");
    else
      mask |= Bit(id);
  }
  return mask;
}

}  // namespace snail
