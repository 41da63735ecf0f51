// The size an interface image is drawn at.
#include "platform/render/Image.h"

namespace snail {

Vector2 Image::size() const {
  if (size_.x != 0 || size_.y != 0) return size_;
  return picture_ ? picture_->size : Vector2{};
}

}  // namespace snail
