// The pictures every menu screen shares: the purple frame with its hills and clouds, candy slab
// buttons, the round back and quit buttons, the volume buttons, cards, the home screen's track.
#pragma once

#include "platform/anim/ClipAsset.h"
#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"

namespace snail::MenuArt {

// Menus are laid out in world units of a view 720 units tall, whatever the window's size.
inline constexpr float kViewHeight = 720;

// The gradient behind everything: 100 × 720 units, stretched across the view.
PicturePtr Backdrop();
// Soft rolling hills in lighter purples, pivot at the bottom middle; 0 the far row, 1 the near one.
inline constexpr Vector2 kHillsSize{1200, 220};
PicturePtr Hills(int row);
// A sticker cloud in a pale purple.
inline constexpr Vector2 kCloudSize{220, 100};
PicturePtr Cloud();

// A rounded candy slab in `color`: frame 1 released, frame 2 pressed (darker, lower, no shadow).
inline constexpr FrameNumber kReleasedFrame = 1;
inline constexpr FrameNumber kPressedFrame = 2;
// How far the pressed slab sits lower, in the button's units.
inline constexpr float kPressedSink = 6;
ClipAssetPtr CandyButton(Color color, Vector2 size);
// Round buttons of the overlay (white arrow; white door for quit), and the two volume buttons
// (a note, a speaker), each 96 × 96. Pressed: darker and lower, the shadow gone, as the candy slab.
inline constexpr float kRoundButtonSize = 96;
PicturePtr RoundBackButton(bool pressed = false);
PicturePtr RoundQuitButton(bool pressed = false);
PicturePtr MusicButton(bool pressed = false);
PicturePtr EffectsButton(bool pressed = false);
// The colour-blind palette button: a white disc with the bar's two zones on it, side by side, in the
// palette's colours (`forward` with ">", `back` with "<"), so it shows the palette it is in.
PicturePtr PaletteButton(Color forward, Color back, bool pressed = false);
// A darker rounded card for panels (the highscore table), `size` units.
PicturePtr Card(Vector2 size);
// The home screen's short sandy track, and one tuft of grass that scrolls along it.
inline constexpr Vector2 kTrackSize{900, 120};
PicturePtr Track();
PicturePtr TrackTuft();
// The track's hold button: a round badge with a double chevron. Sequences "In" (frames 1–3, pressed
// down) and "Out" (frames 4–6, back up).
inline constexpr float kHoldBadgeSize = 120;
ClipAssetPtr HoldBadge();
// A puff of dust behind a racing snail, and the shadow of a passing falcon.
PicturePtr DustPuff();
PicturePtr FalconShadow();

}  // namespace snail::MenuArt
