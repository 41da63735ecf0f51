// The race screen's pictures and clips: the snail with its antennae and helmet, the tap button,
// shield and speeder, the colour bar, the wheel, the field, flowers, the finish line and the dot of
// the points animation. Each is made once and shared.
#pragma once

#include <cstdint>

#include "platform/anim/ClipAsset.h"
#include "platform/core/Color.h"
#include "platform/render/Picture.h"

namespace snail::RaceArt {

// --- the snail: body, antennae and helmet play the same timeline ---
// 30 frames a second; the action frames of the pulse receiver (fart push at 93, sneeze at 67,
// panic at 150) lie inside their sequences.
inline constexpr float kSnailFramesPerSecond = 30;
struct SnailSequence {
  const char* name;
  FrameNumber start;
  FrameNumber end;
};
inline constexpr SnailSequence kSnailSequences[] = {
    {"idle", 1, 30},      {"forward ", 31, 45}, {"sneeze_01", 46, 75},  {"fart", 76, 105},   {"hide", 106, 120},
    {"unhide", 121, 135}, {"panic", 136, 165},  {"charging", 166, 185}, {"break", 186, 200},
};
inline constexpr FrameNumber kSnailFrameCount = 200;
// World units: the body's picture, pivot in its middle (the shell's centre is 17 units behind it).
inline constexpr float kSnailWidth = 150;
inline constexpr float kSnailHeight = 120;

ClipAssetPtr SnailBody();
ClipAssetPtr SnailAntenna();
ClipAssetPtr SnailHelmet();
ClipAssetPtr Shield();
ClipAssetPtr Speeder();

// --- the lane controls (interface pixels) ---
inline constexpr FrameNumber kButtonReleasedFrame = 1;
inline constexpr FrameNumber kButtonPressedFrame = 2;
inline constexpr float kButtonRadius = 120;
ClipAssetPtr TapButton();

// The colour bar: rings in the zones' colours (each image shows its radial fill of the ring) and
// the knob, a pointer on the ring that turns with its object.
inline constexpr float kBarRadius = 95;
inline constexpr float kBarThickness = 26;
// Where the swing begins, degrees counter-clockwise from +x: the swing of 134° is centred on up.
inline constexpr float kBarStartAngle = 23;
// The symbol a zone carries, always, so it reads without its colour: chevrons pointing along the
// race on a forward zone (a fart), back against it on a back zone (a sneeze), none on the others.
// A zone's cues stand evenly over the part of the ring it shows: from `showsFrom` to `showsTo`,
// in fractions of a turn from the swing's start (its fill starts where the zone under it ends).
enum class ZoneCue { None, Forward, Back };
PicturePtr BarZone(Color color, ZoneCue cue = ZoneCue::None, float showsFrom = 0, float showsTo = 0);
// One cue on its own, for a slice of the wheel: about 30 pixels across.
inline constexpr float kZoneCueSize = 32;
PicturePtr ZoneCueMark(ZoneCue cue);
PicturePtr BarKnob();

// The progress strip along the top of the race: a white track with a groove for each lane (lane 0
// above), stretched to the strip's length, and a chequered flag at its finish end. The snails'
// markers are the dot, tinted.
inline constexpr Vector2 kProgressTrackSize{1000, 50};
inline constexpr float kProgressGrooveOffset = 11;  // each groove's middle above / below the track's
inline constexpr Vector2 kProgressFlagSize{30, 50};
PicturePtr ProgressTrack();
PicturePtr ProgressFlag();

inline constexpr float kWheelRadius = 130;
// The round plate in the player's colour (white base, tinted by the sprite colour).
PicturePtr WheelPlate();
// The arrow that points at the pie; at rest it points straight up.
PicturePtr WheelDial();

// --- scenery (world units) ---
// The field strip: 200 units wide per unit of horizontal scale, pivot in its middle.
inline constexpr float kFieldUnitWidth = 200;
PicturePtr Field();
inline constexpr int kFlowerKinds = 5;
PicturePtr Flower(int kind);
// The finish line: a chequered band across both lanes' sand and a flag on a pole at either end.
inline constexpr float kFinishBandWidth = 60;
inline constexpr float kFinishBandHeight = 470;  // the field's sand
inline constexpr float kFinishPoleHeight = 150;
PicturePtr FinishLine();
PicturePtr Dot();
// The grass around the field, drawn like the field (200 × 2 units per unit of scale).
PicturePtr Meadow();
// Hills and sky: one picture width (stretched along the whole field) with the same crest, the sky
// standing on it. Pivot at the bottom middle.
inline constexpr Vector2 kHillsSize{4000, 220};
inline constexpr float kHillBumps = 45;     // across the picture's width
inline constexpr float kSkyHeight = 4000;   // above the hills' foot
inline constexpr float kSkyGradient = 260;  // from the horizon's light blue to the sky's above the crest
PicturePtr Hills();
PicturePtr Sky();
PicturePtr Cloud();

}  // namespace snail::RaceArt
