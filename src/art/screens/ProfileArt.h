// The new profile screen's pictures and clips: the panel and its opening, the colour strip, the
// name field and panel, the light strip with its discard "laser", the discard and close buttons.
#pragma once

#include <array>

#include "platform/anim/ClipAsset.h"
#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"

namespace snail::ProfileArt {

inline constexpr Vector2 kPanelSize{800, 480};
// The panel as it stands, and its opening: 15 frames sliding up into place with an overshoot.
PicturePtr Panel();
ClipAssetPtr Opening();
// Frames 1 … 8: the eight snail colours of `palette`, the chosen one raised and ringed. Made once.
inline constexpr int kStripColors = 8;
inline constexpr Vector2 kStripSize{280, 70};
// Where dot i stands across the strip, from the strip's middle.
inline constexpr float kStripDotStep = (kStripSize.x - 40) / (kStripColors - 1);
constexpr float StripDotX(int i) { return kStripDotStep * (static_cast<float>(i) - (kStripColors - 1) * 0.5f); }
ClipAssetPtr ColorStrip(const std::array<Color, kStripColors>& palette);
// A white triangle for the strip's arrows.
inline constexpr Vector2 kTriangleSize{60, 70};
PicturePtr ColorArrow(int direction);
// The small name field of the panel.
inline constexpr Vector2 kFieldSize{340, 80};
PicturePtr NameField();
// The name panel: "open" 1 … 8 grows it, "closed" 9 … 15 shrinks it away, 16 stands open for typing.
inline constexpr Vector2 kNamePanelSize{640, 320};
ClipAssetPtr NamePanel();
// The big field on the name panel, and its round close button.
inline constexpr Vector2 kBigFieldSize{540, 100};
PicturePtr BigNameField();
inline constexpr float kCloseSize = 70;
PicturePtr CloseButton();
// A plain 100 × 100 square for the veil behind the open name panel; the layout stretches and tints it.
inline constexpr float kVeilSize = 100;
PicturePtr Veil();
// A light strip across the panel: "Default" shimmers, "laser" sweeps a red beam down the card.
inline constexpr Vector2 kLightSize{780, 460};
ClipAssetPtr LightLoop();
// The discard button: frame 1 at rest, then a press that glows and shakes.
inline constexpr float kDeleteSize = 90;
ClipAssetPtr DeleteButton();
// A soft glow behind the snail that breathes.
inline constexpr float kGlowSize = 320;
ClipAssetPtr Glow();

}  // namespace snail::ProfileArt
