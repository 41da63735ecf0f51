// The display's size.
#include "platform/render/Display.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace snail {

// Finds the running engine's display and stores its size, raising each side to at least one pixel.
Display& Display::Current() { return Engine::Current().System<Display>(); }

void Display::SetSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

}  // namespace snail
