// Sorting settings and registration of drawables.
#include "platform/render/Drawable.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/DrawableRegistry.h"

namespace snail {

// Moves a drawable between sorting layers by name and keeps it registered only while enabled.
// Leaving the registry is skipped when none exists.
bool Drawable::SetSortingLayer(std::string_view layerName) {
  int id = SortingLayers::IdOf(layerName);
  if (id < 0) {
    Log::Error("Unknown sorting layer \"" + std::string(layerName) + "\" for \"" + name() + "\"");
    return false;
  }
  // CollectDrawnBy reads the layer on each call, so the drawable needn't register again.
  layer_ = id;
  return true;
}

void Drawable::OnEnable() { DrawableRegistry::Of(Engine::Current()).Add(*this); }

void Drawable::OnDisable() {
  if (DrawableRegistry* registry = DrawableRegistry::Find()) registry->Remove(*this);
}

}  // namespace snail
