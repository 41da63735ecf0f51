// The optimised bloom image filter: a soft glow around the bright parts of the picture.
#pragma once

#include "platform/render/ImageFilter.h"

namespace snail {

class OptimisedBloom final : public Behaviour<OptimisedBloom, ImageFilter> {
 public:
  OptimisedBloom() : Behaviour(ImageFilterKind::OptimisedBloom) {}

  // Brightness (0 black, 1 white) above which a pixel glows; 0 makes everything glow.
  float threshold = 0.25f;
  // Strength of the glow added back onto the picture.
  float intensity = 0.75f;
  // Radius of the glow's blur, in pixels.
  float blurSize = 4;
};

}  // namespace snail
