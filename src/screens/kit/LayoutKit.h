// What every screen's builder builds with, each in one argument order (the object first, then what it
// draws, then the sorting layer before the order): objects at world places, sprites and clips, view
// anchors and opening moves, the interface camera and the victory shot's filters.
#pragma once

#include <string>

#include "platform/anim/ClipAsset.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"

namespace snail {

class Camera;
class Clip;
class GameObject;
class MoveIn;
class Sprite;
class Transform;
class ViewAnchor;

// A new object named `name` at the world point `at`, under `parent` if one is given.
GameObject& Place(const std::string& name, Vector2 at, Transform* parent = nullptr);

// `drawable` (a sprite, clip, image, mesh renderer…) put on `layer` at `order`.
template <class Drawable>
Drawable& Layered(Drawable& drawable, const char* layer, int order) {
  drawable.SetSortingLayer(layer);
  drawable.SetSortingOrder(order);
  return drawable;
}

// A sprite of `picture` on `object`, drawn on `layer` at `order`.
Sprite& AddSprite(GameObject& object, PicturePtr picture, const char* layer, int order);

// A clip of `asset` on `object`, drawn on `layer` at `order`.
Clip& AddClip(GameObject& object, ClipAssetPtr asset, const char* layer, int order);

// `clip`, set to play its frames once and stop on the last instead of looping.
Clip& PlaysOnce(Clip& clip);

// The interface camera ("InterfaceCamera", at depth `z`): drawn over the main camera's picture
// without clearing it, the "UI" layer only.
Camera& AddInterfaceCamera(float z);

// The victory shot's filters on `camera`: a touch of grey, the vignette, bloom and lens flares on
// what is brighter than their thresholds; all off until the ending switches them on.
void AddVictoryFilters(GameObject& camera, float greyscale, float bloomThreshold, float lensFlareThreshold);

// Keeps `object` at `offset` from the point `anchor` of the view as the window changes shape.
ViewAnchor& KeepAt(GameObject& object, Vector2 anchor, Vector2 offset);

// The screen's opening move for `object`: it slides in from `from` after `delay` seconds.
MoveIn& SlideIn(GameObject& object, Vector3 from, float delay);

}  // namespace snail
