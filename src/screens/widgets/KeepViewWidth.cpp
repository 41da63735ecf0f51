// Keeping a camera's view wide enough.
#include "screens/widgets/KeepViewWidth.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"

namespace snail {

void KeepViewWidth::Fit() {
  Camera* camera = GetComponent<Camera>();
  const Display& display = Display::Current();
  if (!camera || display.width() <= 0 || display.height() <= 0) return;
  const float windowAspect = static_cast<float>(display.width()) / static_cast<float>(display.height());
  // At 4:3 the factor is 1.778 / 1.333 = 1.333, so size 500 becomes about 667 and half the view's
  // width stays 889; a wider window's factor is below 1 and held at 1.
  camera->SetOrthographicSize(size * std::max(1.0f, aspect / windowAspect));
}

}  // namespace snail
