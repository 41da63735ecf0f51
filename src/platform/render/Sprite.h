// A picture drawn at its object's place: colour tint, flips, sorting, and its bounds in the world.
#pragma once

#include "platform/core/Color.h"
#include "platform/render/Bounds.h"
#include "platform/render/Drawable.h"
#include "platform/render/Picture.h"

namespace snail {

class Sprite final : public Cloneable<Sprite, Drawable> {
 public:
  Sprite() : Cloneable(DrawableKind::Sprite) {}
  explicit Sprite(PicturePtr picture) : Sprite() { picture_ = std::move(picture); }

  // The picture; null draws nothing.
  const PicturePtr& picture() const { return picture_; }
  void SetPicture(PicturePtr picture) { picture_ = std::move(picture); }
  // Multiplies the picture's colours (white leaves them).
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Mirror the picture about its pivot, left-right and upside-down.
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The world-space box around the picture as placed by the object's position, rotation and scale
  // (and the flips); a sprite without a picture has an empty box at its position.
  Bounds bounds() const;

 private:
  PicturePtr picture_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace snail
