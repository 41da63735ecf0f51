// The house ad's pictures: the dark full-screen card, the posters for features of the game, the
// close button and the corner tags.
#pragma once

#include "platform/core/Vector.h"
#include "platform/render/Picture.h"

namespace snail::AdArt {

// Drawn in the units of a view 720 tall; the backdrop is wide enough for 21:9 and a little more.
inline constexpr Vector2 kBackdropSize{1800, 720};
PicturePtr Backdrop();
// One poster per feature, chosen in turn: 0 two players on one phone, 1 the tutorial, 2 the global
// highscores. Its words are labels over it.
inline constexpr int kPosterCount = 3;
inline constexpr Vector2 kPosterSize{820, 400};
PicturePtr Poster(int kind);
// The round close button (a white cross), and the dim ring that counts down until it comes.
inline constexpr float kCloseSize = 84;
PicturePtr CloseButton();
PicturePtr CloseWait();
// The strip under "ADVERTISEMENT" and the yellow tag under "TEST AD".
inline constexpr Vector2 kBannerSize{420, 56};
PicturePtr Banner();
inline constexpr Vector2 kTestTagSize{170, 48};
PicturePtr TestTag();

}  // namespace snail::AdArt
