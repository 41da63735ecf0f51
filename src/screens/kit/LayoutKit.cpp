// What every screen's builder builds with.
#include "screens/kit/LayoutKit.h"

#include <utility>

#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/render/BloomAndLensFlares.h"
#include "platform/render/Camera.h"
#include "platform/render/Greyscale.h"
#include "platform/render/OptimisedBloom.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/VignetteAndChromaticAberration.h"
#include "screens/widgets/MoveIn.h"
#include "screens/widgets/ViewAnchor.h"

namespace snail {

// Short helpers that create an object or add components to it and set them up; most hand the
// result back by reference, so a builder can go on adjusting it. They share no state, and the
// sprite and clip helpers both go through Layered for their sorting. A place given here is a world
// position, even when the object has a parent.
GameObject& Place(const std::string& name, Vector2 at, Transform* parent) {
  GameObject& object = CreateGameObject(name, parent);
  object.transform().SetPosition({at.x, at.y, 0});
  return object;
}

Sprite& AddSprite(GameObject& object, PicturePtr picture, const char* layer, int order) {
  return Layered(object.AddComponent<Sprite>(std::move(picture)), layer, order);
}

Clip& AddClip(GameObject& object, ClipAssetPtr asset, const char* layer, int order) {
  return Layered(object.AddComponent<Clip>(std::move(asset)), layer, order);
}

Clip& PlaysOnce(Clip& clip) {
  clip.SetWrapMode(Clip::WrapMode::Once);
  return clip;
}

Camera& AddInterfaceCamera(float z) {
  GameObject& object = CreateGameObject("InterfaceCamera");
  object.transform().SetPosition({0, 0, z});
  auto& camera = object.AddComponent<Camera>();
  camera.SetInterface(true);
  camera.SetDepth(1);
  // A clear here would wipe out what the cameras of lower depth have already drawn.
  camera.SetClearFlags(Camera::ClearFlags::Nothing);
  camera.SetDrawnLayers(SortingLayers::MaskOf({"UI"}));
  return camera;
}

void AddVictoryFilters(GameObject& camera, float greyscale, float bloomThreshold, float lensFlareThreshold) {
  camera.AddComponent<Greyscale>().amount = greyscale;
  camera.AddComponent<VignetteAndChromaticAberration>();
  camera.AddComponent<OptimisedBloom>();
  auto& flares = camera.AddComponent<BloomAndLensFlares>();
  flares.bloomThreshold = bloomThreshold;
  flares.lensFlareThreshold = lensFlareThreshold;
  // This switches off each ImageFilter found on the camera, including one added before this call,
  // so a filter that is meant to stay on has to be added afterwards.
  for (ImageFilter* filter : camera.GetComponents<ImageFilter>()) filter->SetEnabled(false);
}

ViewAnchor& KeepAt(GameObject& object, Vector2 anchor, Vector2 offset) {
  auto& keep = object.AddComponent<ViewAnchor>();
  keep.anchor = anchor;
  keep.offset = offset;
  return keep;
}

MoveIn& SlideIn(GameObject& object, Vector3 from, float delay) {
  auto& move = object.AddComponent<MoveIn>();
  move.from = from;
  move.delay = delay;
  return move;
}

}  // namespace snail
