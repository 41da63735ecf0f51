// The base of the full-screen image filters that sit on a camera's object and are switched on and
// off with the component's enabled flag.
#pragma once

#include "platform/core/Component.h"

namespace snail {

enum class ImageFilterKind { Greyscale, VignetteAndChromaticAberration, OptimisedBloom, BloomAndLensFlares };

// An enabled filter on an active object joins the DrawableRegistry, which hands the renderer the
// filters of each camera (DrawableRegistry::FiltersOn). The renderer applies them to what that
// camera drew, in the order they were enabled. Headless, they only keep their settings.
class ImageFilter : public Component {
 public:
  explicit ImageFilter(ImageFilterKind kind) : kind_(kind) {}
  ImageFilterKind kind() const { return kind_; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  ImageFilterKind kind_;
};

}  // namespace snail
