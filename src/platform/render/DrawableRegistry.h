// The live drawables, cameras and image filters of one engine, kept up to date by their
// OnEnable/OnDisable so the renderer never has to walk the object tree.
#pragma once

#include <array>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/Drawable.h"

namespace snail {

class Camera;
class Engine;
class ImageFilter;

class DrawableRegistry final : public EngineSystem {
 public:
  explicit DrawableRegistry(Engine& /*engine*/) {}

  // The engine's registry, made on first use.
  static DrawableRegistry& Of(Engine& engine);
  // The running engine's registry if one was made, else null (also when no engine runs).
  static DrawableRegistry* Find();

  // Called by the components themselves; adding twice or removing an absent one changes nothing.
  void Add(Drawable& drawable);
  void Remove(Drawable& drawable);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(ImageFilter& filter);
  void Remove(ImageFilter& filter);

  // Every enabled drawable on an active object, in the order they were enabled.
  const std::vector<Drawable*>& drawables() const { return drawables_; }
  // The same, of one kind; static_cast to the kind's class.
  const std::vector<Drawable*>& OfKind(DrawableKind kind) const { return byKind_[static_cast<std::size_t>(kind)]; }
  // Enabled cameras on active objects, in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // The cameras in the order they are drawn: lower depth first; equal depths in enable order.
  std::vector<Camera*> CamerasInDrawOrder() const;
  // The same into `out`, reusing its storage (the renderer's every frame, without allocating).
  void CamerasInDrawOrder(std::vector<Camera*>& out) const;
  // Fills `out` with the drawables that `camera` draws (its layer mask), back to front: by sorting
  // layer, then sorting order, then farther first (greater world z), then enable order. Reuses
  // the storage of `out` and of its own scratch, so a frame like the last allocates nothing.
  void CollectDrawnBy(const Camera& camera, std::vector<Drawable*>& out) const;
  // The enabled image filters on the camera's object, in the order they were enabled (for a
  // screen's layout: the order the components were added), which is the order they apply in.
  std::vector<ImageFilter*> FiltersOn(const Camera& camera) const;
  void FiltersOn(const Camera& camera, std::vector<ImageFilter*>& out) const;

 private:
  std::vector<Drawable*> drawables_;
  std::array<std::vector<Drawable*>, 6> byKind_;
  std::vector<Camera*> cameras_;
  std::vector<ImageFilter*> filters_;
  struct Keyed {
    Drawable* drawable;
    int layer;
    int order;
    float z;
    std::size_t enabled;  // position in drawables_: the enable order
  };
  mutable std::vector<Keyed> keyed_;  // CollectDrawnBy's scratch
};

}  // namespace snail
