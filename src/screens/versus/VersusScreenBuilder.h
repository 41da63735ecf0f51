// The versus screens: two people (screen 2) or one person against the computer (screen 3), each
// side a card with its snail, name, score, rank, arrows and NEW button, the VS emblem and RACE!.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"
#include "platform/render/TextLabel.h"

namespace snail {

class GameObject;
class SnailSelector;
class Transform;

// Every layout value of the versus screens, in world units of the menus' 720-unit-tall view.
namespace VersusLayout {
// The two cards, left and right of the middle; they fit the narrowest view (960 at 4:3).
inline constexpr float kCardX = 255;
inline constexpr float kCardY = 0;
// Within a card, from its middle.
inline constexpr Vector2 kSnailAt{0, 120};
inline constexpr float kSnailScale = 1.25f;
inline constexpr Vector2 kArrowAt{126, 120};  // mirrored for the left arrow; inside the card's edge
inline constexpr Vector2 kNameAt{0, 12};
inline constexpr float kNameSize = 44;
inline constexpr float kRowCaptionX = -140;
inline constexpr float kRowValueX = 10;
inline constexpr float kScoreRowY = -48;
inline constexpr float kRankRowY = -92;
// At least 2.5 mm tall on a 6.5-inch phone of 1600 × 720; the captions at least 4.5:1 on the card.
inline constexpr float kRowSize = 38;
inline constexpr Color kCaptionColor{0.96f, 0.94f, 1.0f, 1};
// The hint on a card without a profile, where its name would stand.
inline constexpr Vector2 kHintAt{0, 10};
inline constexpr float kHintSize = 38;
inline constexpr float kRankNumberOffset = 22;  // the number after its "#"
inline constexpr Vector2 kNewButtonAt{0, -170};
inline constexpr Vector2 kNewButtonSize{200, 76};
// Between the cards: the emblem, and on screen 2 the swap button under it.
inline constexpr Vector2 kEmblemAt{0, 70};
inline constexpr float kEmblemLetters = 64;
inline constexpr Vector2 kSwapAt{0, -110};
inline constexpr Vector2 kSwapSize{136, 70};
// The start button at the bottom.
inline constexpr Vector2 kRaceAt{0, -300};
inline constexpr Vector2 kRaceSize{300, 96};
// Colours of the buttons (snail palette): NEW teal, RACE! orange, swap blue.
inline constexpr int kNewColor = 0;
inline constexpr int kRaceColor = 2;
inline constexpr int kSwapColor = 4;
// The opening move and the idle bob.
inline constexpr float kMoveInSeconds = 0.45f;
inline constexpr float kMoveInFrom = 520;
inline constexpr float kBobAmplitude = 5;
// The emblem drops in a little after the cards and bobs wider; the start button rises.
inline constexpr Vector3 kEmblemFrom{0, 500, 0};
inline constexpr float kEmblemDelay = 0.15f;
inline constexpr float kEmblemBob = kBobAmplitude * 1.5f;
inline constexpr Vector3 kRaceFrom{0, -200, 0};
// The empty card's hint: a large faint "?" where the snail would stand, "TAP NEW" under the top line.
inline constexpr float kHintMarkShare = 2.2f;  // of the name's size
inline constexpr Color kHintMarkColor{1, 1, 1, 0.6f};
inline constexpr float kHintBottomBelow = 50;
// The computer's helmet: dark grey and a little see-through.
inline constexpr Color kComputerHelmet{30 / 255.0f, 30 / 255.0f, 30 / 255.0f, 193 / 255.0f};
// Sorting orders: the cards, the snails on them (from 5 up), the arrows, the emblem and its letters.
inline constexpr int kCardOrder = 0;
inline constexpr int kSnailOrder = 5;
inline constexpr int kArrowOrder = 15;
inline constexpr int kEmblemOrder = 30;
inline constexpr int kEmblemLettersOrder = 31;
}  // namespace VersusLayout

// The pieces the versus screens are made of, for a screen that shows one side of its own.
// A card at `x` under `parent` that slides in from its side.
GameObject& VersusCard(const std::string& name, Transform& parent, float x, PicturePtr picture);
// An empty label at `local` on the card.
TextLabel& VersusCardLabel(const std::string& name, GameObject& card, Vector2 local, float size,
                           TextLabel::Alignment align);
// One side's card: the snail, its labels, the two arrows and the NEW button. "Details" stands at the
// card's middle, so what it holds is placed as on the card.
SnailSelector& VersusSelector(Transform& manager, int side, float x);
// The VS emblem between the cards.
void VersusEmblem(Transform& parent);

// Screen 2: a selector per side, the swap button.
void BuildVersus2PScreen();
// Screen 3: one selector for the person, the computer's card opposite.
void BuildVersus1PScreen();

}  // namespace snail
