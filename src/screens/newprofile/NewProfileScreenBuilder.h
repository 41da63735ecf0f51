// The new profile screen (4): the panel with the big snail, the colour strip, the name field and
// its panel, the discard button with its laser, and the save and back buttons.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace snail {

// Every layout value of the new profile screen, in world units of the menus' 720-unit-tall view.
namespace NewProfileLayout {
inline constexpr Vector2 kPanelAt{0, -10};
// On the panel, from the view's middle.
inline constexpr Vector2 kSnailAt{-215, 40};
inline constexpr float kSnailScale = 2.1f;
inline constexpr Vector2 kStripAt{180, 130};
inline constexpr float kColorArrowGap = 178;  // from the strip's middle to each arrow
inline constexpr Vector2 kFieldAt{180, 10};
inline constexpr float kSmallNameSize = 40;
inline constexpr Vector2 kCaptionAt{180, 72};
inline constexpr float kCaptionSize = 38;                  // at least 2.5 mm tall at 1600 × 720
inline constexpr Color kHintColor{0.96f, 0.94f, 1.0f, 1};  // at least 4.5:1 on the card
inline constexpr Vector2 kDeleteAt{300, -150};
// The hint across the card's foot, under the snail and the delete button: at 2.5 mm it is
// wider than the name's column.
inline constexpr Vector2 kHintAt{0, -205};
inline constexpr float kDeleteRadius = 45;
// The name panel opens over the middle; its OK button and close button stand clear of the
// panel's own touch areas underneath.
inline constexpr Vector2 kNamePanelAt{0, 40};
inline constexpr Vector2 kBigFieldAt{0, 70};
inline constexpr float kBigNameSize = 56;
inline constexpr Vector2 kOkAt{0, -60};
inline constexpr Vector2 kOkSize{200, 76};
inline constexpr Vector2 kCloseAt{-285, 165};
// The veil that dims everything behind the open panel: wider than the widest view, just under the panel.
inline constexpr float kVeilSpan = 4000;
inline constexpr int kVeilOrder = 39;
inline constexpr Color kVeilColor{0.08f, 0.04f, 0.16f, 0.62f};
// The buttons under the panel.
inline constexpr Vector2 kSaveAt{160, -307};
inline constexpr Vector2 kBackAt{-160, -307};
inline constexpr Vector2 kButtonSize{260, 84};
inline constexpr int kSaveColor = 5;  // green
inline constexpr int kBackColor = 1;  // pink
inline constexpr int kOkColor = 0;    // teal
// The typed name's ink on its fields, and the big field's hint above it.
inline constexpr Color kNameInk{0.23f, 0.16f, 0.35f, 1};
inline constexpr float kEnterHintAbove = 82;
// Sorting orders, back to front: the card (its opening, the panel), the glow, the snail (from 4
// up), the name field, the colour strip and its arrows, the discard button, the light loop; over
// the veil the name panel, its touch area, its OK button, its field, the texts on them, the close
// button.
struct Orders {
  int panel, glow, snail, field, strip, discard, light;
  int namePanel, enterName, okButton, bigField, texts, close;
};
inline constexpr Orders kOrders{0, 2, 4, 5, 6, 7, 8, 40, 41, 44, 45, 46, 47};
}  // namespace NewProfileLayout

void BuildNewProfileScreen();

}  // namespace snail
