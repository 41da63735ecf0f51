// The greyscale image filter: takes the colour out of the picture.
#pragma once

#include "platform/render/ImageFilter.h"

namespace snail {

class Greyscale final : public Behaviour<Greyscale, ImageFilter> {
 public:
  Greyscale() : Behaviour(ImageFilterKind::Greyscale) {}

  // 0 leaves the colours, 1 is fully grey.
  float amount = 1;
};

}  // namespace snail
