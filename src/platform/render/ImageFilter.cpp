// Registration of image filters.
#include "platform/render/ImageFilter.h"

#include "platform/core/Engine.h"
#include "platform/render/DrawableRegistry.h"

namespace snail {

// Lists a filter in the registry while it is enabled; disabling does nothing if no registry
// exists.
void ImageFilter::OnEnable() { DrawableRegistry::Of(Engine::Current()).Add(*this); }

void ImageFilter::OnDisable() {
  if (DrawableRegistry* registry = DrawableRegistry::Find()) registry->Remove(*this);
}

}  // namespace snail
