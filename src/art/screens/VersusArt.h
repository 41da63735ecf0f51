// The versus screens' pictures: a side's card, its arrows, the VS emblem.
#pragma once

#include "platform/anim/ClipAsset.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"

namespace snail::VersusArt {

inline constexpr Vector2 kCardSize{360, 460};
// A person's card in light purples; the computer's in its dark grey.
PicturePtr PlayerCard();
PicturePtr ComputerCard();
// An arrow: frame 1 at rest, 2 touched, 3 clicked; white, so the button's tint shows true.
inline constexpr Vector2 kArrowSize{70, 84};
ClipAssetPtr Arrow(int direction);
// A starburst behind the "VS" letters.
inline constexpr float kEmblemSize = 170;
PicturePtr Emblem();

}  // namespace snail::VersusArt
