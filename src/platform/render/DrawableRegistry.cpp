// Bookkeeping of the live drawables, cameras and filters, and the order they are drawn in.
#include "platform/render/DrawableRegistry.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFilter.h"

namespace snail {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

DrawableRegistry& DrawableRegistry::Of(Engine& engine) { return engine.System<DrawableRegistry>(); }

DrawableRegistry* DrawableRegistry::Find() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindSystem<DrawableRegistry>() : nullptr;
}

void DrawableRegistry::Add(Drawable& drawable) {
  AddOnce(drawables_, &drawable);
  AddOnce(byKind_[static_cast<std::size_t>(drawable.kind())], &drawable);
}

void DrawableRegistry::Remove(Drawable& drawable) {
  std::erase(drawables_, &drawable);
  std::erase(byKind_[static_cast<std::size_t>(drawable.kind())], &drawable);
}

void DrawableRegistry::Add(Camera& camera) { AddOnce(cameras_, &camera); }
void DrawableRegistry::Remove(Camera& camera) { std::erase(cameras_, &camera); }
void DrawableRegistry::Add(ImageFilter& filter) { AddOnce(filters_, &filter); }
void DrawableRegistry::Remove(ImageFilter& filter) { std::erase(filters_, &filter); }

std::vector<Camera*> DrawableRegistry::CamerasInDrawOrder() const {
  std::vector<Camera*> ordered = cameras_;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return ordered;
}

void DrawableRegistry::CollectDrawnBy(const Camera& camera, std::vector<Drawable*>& out) const {
  struct Keyed {
    Drawable* drawable;
    int layer;
    int order;
    float z;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(drawables_.size());
  for (Drawable* d : drawables_)
    if (camera.DrawsLayer(d->sortingLayer()))
      keyed.push_back({d, d->sortingLayer(), d->sortingOrder(), d->transform().position().z});
  // Stable, so equal keys keep the enable order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;
  });
  out.clear();
  out.reserve(keyed.size());
  for (const Keyed& k : keyed) out.push_back(k.drawable);
}

std::vector<ImageFilter*> DrawableRegistry::FiltersOn(const Camera& camera) const {
  std::vector<ImageFilter*> found;
  for (ImageFilter* f : filters_)
    if (&f->gameObject() == &camera.gameObject()) found.push_back(f);
  return found;
}

}  // namespace snail
