// The bloom image filter with lens flares: glow around bright parts plus flare streaks from the
// brightest; the victory shots flash it by sweeping both thresholds down to 0 and back up to 4.
#pragma once

#include "platform/render/ImageFilter.h"

namespace snail {

class BloomAndLensFlares final : public Behaviour<BloomAndLensFlares, ImageFilter> {
 public:
  BloomAndLensFlares() : Behaviour(ImageFilterKind::BloomAndLensFlares) {}

  // Brightness (0 black, 1 white) above which a pixel glows; 0 makes everything glow and values
  // above 1 (up to the 4 the flash ends on) make nothing glow.
  float bloomThreshold = 0.5f;
  // Brightness above which a pixel throws lens flares, on the same scale.
  float lensFlareThreshold = 0.3f;
  float bloomIntensity = 1;
  float lensFlareIntensity = 1;
};

}  // namespace snail
