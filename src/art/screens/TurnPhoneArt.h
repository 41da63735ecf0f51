// The card over a portrait window: a dark backdrop and a phone on its side with a turning arrow.
#pragma once

#include "platform/core/Vector.h"
#include "platform/render/Picture.h"

namespace snail::TurnPhoneArt {

inline constexpr Vector2 kBackdropSize{100, 100};  // stretched over the whole view
inline constexpr Vector2 kPhoneSize{240, 240};

PicturePtr Backdrop();
PicturePtr Phone();

}  // namespace snail::TurnPhoneArt
