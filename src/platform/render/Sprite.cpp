// World bounds of a sprite.
#include "platform/render/Sprite.h"

#include "platform/core/Transform.h"

namespace snail {

Bounds Sprite::bounds() const {
  const Transform& t = transform();
  if (!picture_) return {t.position(), {}};
  const Vector2 size = picture_->size;
  const Vector2 pivot = picture_->pivot;
  // The picture's rectangle around the pivot in local units; a flip mirrors it about the pivot.
  float left = -pivot.x * size.x, right = (1 - pivot.x) * size.x;
  float bottom = -pivot.y * size.y, top = (1 - pivot.y) * size.y;
  if (flipX_) {
    float mirroredLeft = -right;
    right = -left;
    left = mirroredLeft;
  }
  if (flipY_) {
    float mirroredBottom = -top;
    top = -bottom;
    bottom = mirroredBottom;
  }
  const Matrix4x4 toWorld = t.localToWorldMatrix();
  Bounds box{toWorld.MultiplyPoint({left, bottom, 0}), {}};
  box.Encapsulate(toWorld.MultiplyPoint({right, bottom, 0}));
  box.Encapsulate(toWorld.MultiplyPoint({left, top, 0}));
  box.Encapsulate(toWorld.MultiplyPoint({right, top, 0}));
  return box;
}

}  // namespace snail
