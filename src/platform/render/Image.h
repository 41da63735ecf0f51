// An interface image: a picture (or a plain rectangle) with a colour and an optional radial fill
// that shows only part of a full turn of it.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Drawable.h"
#include "platform/render/Picture.h"
#include "platform/render/UnitInterval.h"

namespace snail {

// Interface images start on the "UI" sorting layer, which an interface camera draws (see Camera).
// Its rectangle is `size()` around the object's position, by the picture's pivot (the centre when
// there is no picture), scaled by the object's scale.
class Image final : public Behaviour<Image, Drawable> {
 public:
  enum class FillMethod { None, Radial };

  Image() : Behaviour(DrawableKind::Image, SortingLayers::kInterface) {}
  explicit Image(PicturePtr picture) : Image() { picture_ = std::move(picture); }

  // The picture; null draws a plain rectangle of the colour.
  const PicturePtr& picture() const { return picture_; }
  void SetPicture(PicturePtr picture) { picture_ = std::move(picture); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Width and height in the units of the camera that draws it (pixels for an interface camera);
  // (0, 0), the default, takes the picture's size.
  Vector2 size() const;
  void SetSize(Vector2 size) { size_ = size; }

  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // With a radial fill, the fraction of a full turn that is shown, from the start angle on;
  // kept within 0 … 1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = ClampToUnit(amount); }
  // Where the radial fill begins, degrees counter-clockwise from +x (90: straight up).
  float fillStartAngle() const { return fillStartAngle_; }
  void SetFillStartAngle(float degrees) { fillStartAngle_ = degrees; }
  // The direction the fill grows in from the start angle.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

 private:
  PicturePtr picture_;
  Color color_ = Color::White();
  Vector2 size_{};
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  float fillStartAngle_ = 90;
  bool fillClockwise_ = true;
};

}  // namespace snail
