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
  std::vector<Camera*> ordered;
  CamerasInDrawOrder(ordered);
  return ordered;
}

void DrawableRegistry::CamerasInDrawOrder(std::vector<Camera*>& out) const {
  out.assign(cameras_.begin(), cameras_.end());
  // An insertion sort: stable without a temporary buffer, and there are only a few cameras.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->depth() < out[j - 1]->depth(); --j) std::swap(out[j], out[j - 1]);
  // What a covering camera hides is not drawn: it starts the list.
  for (std::size_t i = out.size(); i-- > 0;)
    if (out[i]->HidesCamerasBelow()) {
      out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

void DrawableRegistry::CollectDrawnBy(const Camera& camera, std::vector<Drawable*>& out) const {
  keyed_.clear();
  for (std::size_t i = 0; i < drawables_.size(); ++i) {
    Drawable* d = drawables_[i];
    if (camera.DrawsLayer(d->sortingLayer()))
      keyed_.push_back({d, d->sortingLayer(), d->sortingOrder(), d->transform().position().z, i});
  }
  // Equal keys keep the enable order: it is the last key, so a plain sort (which, unlike a stable
  // one, needs no temporary buffer) gives the same order.
  std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.enabled < b.enabled;
  });
  out.clear();
  for (const Keyed& k : keyed_) out.push_back(k.drawable);
}

std::vector<ImageFilter*> DrawableRegistry::FiltersOn(const Camera& camera) const {
  std::vector<ImageFilter*> found;
  FiltersOn(camera, found);
  return found;
}

void DrawableRegistry::FiltersOn(const Camera& camera, std::vector<ImageFilter*>& out) const {
  out.clear();
  for (ImageFilter* f : filters_)
    if (&f->gameObject() == &camera.gameObject()) out.push_back(f);
}

}  // namespace snail
