// The win screen's pictures: the podium, the winner's glow, falling confetti and the countdown ring.
#pragma once

#include <array>

#include "platform/anim/ClipAsset.h"
#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"

namespace snail::WinArt {

inline constexpr Vector2 kPodiumSize{420, 170};
PicturePtr Podium();
inline constexpr float kGlowSize = 460;
// Rays turning slowly behind the winner (a loop).
ClipAssetPtr Glow();
// Confetti in the colours of `palette` falling across a view of up to 1700 × 720 units (a loop).
// Made once.
inline constexpr Vector2 kConfettiSize{1700, 720};
ClipAssetPtr Confetti(const std::array<Color, 8>& palette);
// The countdown: a dark disc, and a ring an image fills radially as the seconds pass.
inline constexpr float kRingSize = 96;
PicturePtr RingBack();
PicturePtr Ring();
// A smaller card under the loser.
inline constexpr Vector2 kLoserCardSize{300, 300};
PicturePtr LoserCard();

}  // namespace snail::WinArt
