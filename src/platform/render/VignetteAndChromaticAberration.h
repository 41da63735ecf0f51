// The vignette image filter with chromatic aberration: darkened corners and colour fringes at the
// edges of the picture.
#pragma once

#include "platform/render/ImageFilter.h"

namespace snail {

class VignetteAndChromaticAberration final : public Behaviour<VignetteAndChromaticAberration, ImageFilter> {
 public:
  VignetteAndChromaticAberration() : Behaviour(ImageFilterKind::VignetteAndChromaticAberration) {}

  // How dark the corners get: 0 not at all, 1 black.
  float intensity = 0.375f;
  // How far the red and blue channels are pushed apart at the edges, in pixels.
  float chromaticAberration = 2;
};

}  // namespace snail
