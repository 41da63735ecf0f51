// How one sub-mesh of a mesh is coloured.
#pragma once

#include <string>

#include "platform/core/Color.h"

namespace snail {

struct Material {
  std::string name;
  Color color = Color::White();

  bool operator==(const Material&) const = default;
};

}  // namespace snail
