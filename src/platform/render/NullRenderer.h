// The renderer of the headless backend: it draws nothing, and everything else runs as with a window.
#pragma once

#include "platform/render/Renderer.h"

namespace snail {

class NullRenderer final : public Renderer {
 public:
  void Draw() override {}
};

}  // namespace snail
