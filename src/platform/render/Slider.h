// An interface slider showing a value from 0 to 1 as a filled bar with a knob.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Drawable.h"
#include "platform/render/UnitInterval.h"

namespace snail {

// Starts on the "UI" sorting layer. The bar is `size` around the object's position and fills from
// its left end to the fraction `value`, where the knob sits.
class Slider final : public Behaviour<Slider, Drawable> {
 public:
  Slider() : Behaviour(DrawableKind::Slider, SortingLayers::kInterface) {}

  // Kept within 0 … 1.
  float value() const { return value_; }
  void SetValue(float value) { value_ = ClampToUnit(value); }

  // Width and height in the units of the camera that draws it (pixels for an interface camera).
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }
  // The empty part of the bar, the filled part and the knob.
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  Color fillColor() const { return fillColor_; }
  void SetFillColor(Color color) { fillColor_ = color; }
  Color knobColor() const { return knobColor_; }
  void SetKnobColor(Color color) { knobColor_ = color; }

 private:
  float value_ = 1;
  Vector2 size_{240, 32};
  Color backgroundColor_{0x2B / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0.6f};
  Color fillColor_ = Color::White();
  Color knobColor_ = Color::White();
};

}  // namespace snail
