// The base of everything the renderer draws: its kind, sorting layer and order within the layer.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/SortingLayers.h"

namespace snail {

// Lets the renderer tell drawables apart without a dynamic_cast per drawable per frame.
enum class DrawableKind { Sprite, Clip, TextLabel, Image, Slider, Mesh };

// A drawable is drawn while it is enabled on an active object: it joins the engine's
// DrawableRegistry in OnEnable and leaves it in OnDisable (so derived classes cannot override
// those two; they have Awake, Start and the rest).
class Drawable : public Component {
 public:
  // `layer`: the sorting layer it starts on (an index into SortingLayers).
  explicit Drawable(DrawableKind kind, int layer = SortingLayers::kDefault) : kind_(kind), layer_(layer) {}

  DrawableKind kind() const { return kind_; }

  // Index into SortingLayers (its drawing rank); most drawables start on "Default".
  int sortingLayer() const { return layer_; }
  std::string_view sortingLayerName() const { return SortingLayers::NameOf(layer_); }
  // Puts it on the named layer. An unknown name is logged and the layer is kept.
  bool SetSortingLayer(std::string_view layerName);
  // Order within the layer: higher is drawn later, over lower.
  int sortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }

  void OnEnable() final;
  void OnDisable() final;

 private:
  DrawableKind kind_;
  int layer_;
  int order_ = 0;
};

}  // namespace snail
