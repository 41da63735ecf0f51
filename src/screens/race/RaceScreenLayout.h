// Every tuning value of the race screen in one place: sizes, places, speeds, sorting orders, colours
// and filter settings, apart from the code that builds the objects.
#pragma once

#include "art/race/RaceArt.h"
#include "common/SnailColor.h"
#include "common/ZoneColors.h"
#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace snail {

// Every layout value of the race screen. World units for the field, interface pixels (of the
// 1280 × 720 display the headless game and the window start with) for the lane controls.
namespace RaceLayout {

// --- the lanes ---
// The slots stand this far left of the world origin, so the points animation's row of dots (which
// starts 4500 behind the loser's local x) runs from the loser towards the winner.
inline constexpr float kSlotX = -4500;
inline constexpr float kLaneY[2] = {150, -150};

// --- the snails' bodies: a tap (a push of 180 for one physics step) moves a snail about 85 units,
// a full charge about 240; a combined-score-0 race of about 14500 units then takes a person tapping
// five times a second roughly half a minute.
inline constexpr float kSnailMass = 0.025f;
inline constexpr float kSnailDrag = 1.5f;
// The snails' middles run along the lanes; the camera's least view shows both whole.
inline constexpr float kSnailScale = 0.9f;
inline constexpr float kSnailColliderRadius = 55;
// The speeder's flames tremble this far around their place.
inline constexpr float kSpeederJitter = 3;
// The snails' parts in the "Default" layer: lane 1's snail is drawn in front of lane 0's, each
// lane's parts this far apart from the other's.
inline constexpr int kSnailOrderPerLane = 10;
struct SnailOrders {
  int speeder, body, antenna, helmet, shield;
};
inline constexpr SnailOrders kSnailOrders{9, 10, 11, 12, 14};

// --- the field: 200 units per unit of horizontal scale. The controller halves or stretches the
// scale and puts the finish line at 100 × the new scale (10000 for a new pair of players).
inline constexpr float kFieldScaleX = 200;
inline constexpr float kFieldScaleY = 235;  // the strip is 2 units tall: 470 units, both lanes
inline constexpr float kFieldX = 2000;
// The path behind the start: the same sand from the grass's far left end up to the field's middle,
// so however far the camera zooms out, no grass shows behind the start line. The controller
// stretches only the field, which covers everything to the right of this.
inline constexpr float kPathBehindFrom = -30000;  // the meadow's left end (kMeadowX − 100 × kMeadowScale.x)
inline constexpr float kPathBehindTo = kFieldX;
inline constexpr float kFinishLineY = 0;
inline constexpr Vector2 kFinishLineSize{60, 640};

// --- the colour bar: white, then red, then green to the end of the swing. Green starts where a
// fart starts to push forward (fraction 0.6 of the swing); the knob's swing starts at z = 0 so the
// drawn zones and the tested ones line up.
inline constexpr float kBarWhiteFill = 0.095f;  // white up to fraction 0.25 of the swing
inline constexpr float kBarRedFill = 0.228f;    // red up to 0.6
inline constexpr float kBarGreenFill = 0.38f;   // green to the end of the gauge
inline constexpr float kBarMinRotationZ = 0;
inline constexpr float kBarSpeed = 240;  // degrees per second, before the profile's score
// The gauge's centre: the shell's centre, so the arc runs over the snail's back (snail units).
inline constexpr Vector2 kBarPivot{-17, 0};
// The zones' colours are the palette the settings choose (ZoneColors::For); green lies under red,
// red under white, the knob on top.
struct BarOrders {
  int green, red, white, knob;
};
inline constexpr BarOrders kBarOrders{1, 2, 3, 4};

// --- the wheel ---
inline constexpr float kWheelSpeed = 300;  // degrees per second, before the profile's score
// The pie is 0.3 units in radius: scaled to fill the plate, and mirrored so its slices follow the
// clockwise dial from straight up, as the colour set counts them.
inline constexpr float kPieScale = 112 / 0.3f;
// The pie's five materials, in the order of the wheel's colours: red, green, red, yellow, white,
// each the palette's colour of its zone, with the zone's symbol.
struct PieMaterial {
  const char* name;
  Color ZonePalette::*color;
  RaceArt::ZoneCue cue;
};
inline constexpr PieMaterial kPieMaterials[] = {{"red", &ZonePalette::back, RaceArt::ZoneCue::Back},
                                                {"green", &ZonePalette::forward, RaceArt::ZoneCue::Forward},
                                                {"red", &ZonePalette::back, RaceArt::ZoneCue::Back},
                                                {"yellow", &ZonePalette::yellow, RaceArt::ZoneCue::None},
                                                {"white", &ZonePalette::neutral, RaceArt::ZoneCue::None}};
// The slices' symbols stand this far out from the pie's middle (of the plate's 112-pixel pie).
inline constexpr float kPieCueRadius = 68;
// In the "UI" layer: the plate, the pie on it, the dial on top.
struct WheelOrders {
  int plate, pie, cue, dial;
};
inline constexpr WheelOrders kWheelOrders{0, 1, 2, 3};
// The tap button, in the "UI" layer.
inline constexpr int kButtonOrder = 20;

// --- places of the lane controls (interface pixels). Lane 0's, from the display's bottom-left
// corner (labels: from its top-left); lane 1 mirrors them from the right edge.
// The tap buttons are sized and placed by the view's height, as the field is: at the camera's
// least view the lower snail's lowest point stands 0.206 of the height above the bottom edge
// (lane −150, half a snail 54 under it, the view 1000 tall centred at 90), and the raised button
// stays under it, whatever the aspect, so neither button ever covers a snail.
inline constexpr float kButtonRadiusOfView = 0.088f;    // the drawn disc, of the view's height
inline constexpr Vector2 kButtonUpOfView{0.15f, 0.1f};  // its middle, raised
inline constexpr float kButtonDownOfView = -0.12f;      // lowered, out of view
// The wheel shows above the (lowered) button's raised place, clear of it: a finger still holding
// the button when the wheel slides in rests outside the wheel, which takes touches in any phase.
inline constexpr Vector2 kWheelIn{170, 430};
inline constexpr Vector2 kWheelOut{-260, 430};
inline constexpr float kWheelTouchRadius = 130;
// Name, score and points labels at the top corners, measured down from the top edge.
inline constexpr Vector2 kNameLabel{30, 40};
inline constexpr Vector2 kScoreLabel{30, 88};
inline constexpr Vector2 kAddedLabel{30, 132};

// Where lane `lane`'s controls stand on a display of the given size in pixels, and the tap
// button's scale (of its picture) and touch radius there.
struct ControlPlaces {
  Vector2 buttonUp, buttonDown, wheelIn, wheelOut, name, score, added;
  float buttonScale, buttonTouchRadius;
};
constexpr ControlPlaces PlacesFor(int lane, Vector2 display) {
  auto x = [&](Vector2 p) { return lane == 0 ? p.x : display.x - p.x; };
  auto bottom = [&](Vector2 p) { return Vector2{x(p), p.y}; };
  auto top = [&](Vector2 p) { return Vector2{x(p), display.y - p.y}; };
  const float h = display.y;
  const Vector2 buttonUp{kButtonUpOfView.x * h, kButtonUpOfView.y * h};
  const Vector2 buttonDown{buttonUp.x, kButtonDownOfView * h};
  // The picture's disc and its touch area are one circle of RaceArt::kButtonRadius.
  const float radius = kButtonRadiusOfView * h;
  return {bottom(buttonUp),
          bottom(buttonDown),
          bottom(kWheelIn),
          bottom(kWheelOut),
          top(kNameLabel),
          top(kScoreLabel),
          top(kAddedLabel),
          radius / RaceArt::kButtonRadius,
          radius};
}
// The progress strip across the top, under the labels and the back button, over the sky (its
// middle at kProgressTop pixels under the top edge; its length of the display's width, clear of
// the wheels at either side), in the "UI" layer.
inline constexpr float kProgressTop = 182;
inline constexpr float kProgressLengthOfView = 0.6f;
inline constexpr float kProgressSideClearance = kWheelIn.x + kWheelTouchRadius + 20;
inline constexpr float kProgressEndInset = 30;
inline constexpr float kProgressMarkerScale = 0.5f;  // of the dot: 22 pixels across
struct ProgressOrders {
  int track, flag, marker;
};
inline constexpr ProgressOrders kProgressOrders{10, 11, 12};
// Every text's capitals at least 2.5 mm tall on a 6.5-inch phone of 1600 × 720 (27 pixels; the
// font's capitals are 0.7 of its size).
inline constexpr float kNameFontSize = 42;
inline constexpr float kScoreFontSize = 40;

// --- the camera: a view of at least 500 units up and down, centred a little above the lanes, so
// sky, hills, grass and both lanes show at a glance; the rig widens it (with its margin) when the
// snails draw apart.
inline constexpr float kCameraMinSize = 500;
inline constexpr float kCameraEdgeBuffer = 80;
inline constexpr float kCameraHeight = 90;
inline constexpr float kCameraZ = -10;  // both cameras, in front of everything drawn
// Its opening move: from a wide look down the field back to the start line.
inline constexpr float kOpeningSeconds = 2.5f;
inline constexpr Vector3 kOpeningFrom{3000, kCameraHeight, kCameraZ};
inline constexpr float kOpeningFromSize = 1100;
inline constexpr Vector3 kOpeningTo{0, kCameraHeight, kCameraZ};
inline constexpr float kOpeningToSize = kCameraMinSize;
// The victory shot's filters (switched off while the race runs): a touch of grey, and bloom and
// lens flares only on the brightest parts.
inline constexpr float kVictoryGreyscale = 0.35f;
inline constexpr float kVictoryBloomThreshold = 4;
inline constexpr float kVictoryLensFlareThreshold = 4;

// --- scenery ---
// The flowers' bands lie 350 … 900 units above and below this line (and further out): the nearest
// upper ones stand on the hills (the sky hides those beyond the crest), the lower ones in the grass
// in front of the lanes.
inline constexpr float kFlowerLineY = 0;
inline constexpr float kFlowerScale = 0.8f;
// The border of flowers along the grass next to the lanes: from behind the start to past the finish.
inline constexpr float kFlowerBorderFrom = -6000;
inline constexpr float kFlowerBorderPastFinish = 2000;
inline constexpr float kFlowerBorderSpacing = 380;
inline constexpr float kFlowerBorderUpperY = 250;
inline constexpr float kFlowerBorderLowerY = -330;
// The grass reaches past the flowers' bands (3300 above and below) and the longest field.
inline constexpr float kMeadowX = 30000;
inline constexpr Vector2 kMeadowScale{600, 3600};
// Hills and sky stand on the sand's upper edge (the near hills are the grass there), stretched as wide as the grass.
inline constexpr float kHillsY = 240;
inline constexpr float kHillsScaleX = 30;
// Back to front in the "Background" layer; the finish line is drawn in "Default".
struct SceneryOrders {
  int meadow, hills, pathBehind, field, sky, clouds;
};
inline constexpr SceneryOrders kSceneryOrders{-40, -30, -11, -10, 5, 6};
inline constexpr int kFinishLineOrder = 5;
// Clouds drift slowly across the sky, carried along with the camera rig: where each starts (rig
// units), its size, and the seconds it takes to cross from one side of the view to the other.
struct CloudPlace {
  Vector2 at;
  float scale;
  float crossingSeconds;
};
inline constexpr CloudPlace kClouds[] = {
    {{-700, 450}, 0.9f, 110}, {{250, 480}, 0.7f, 140}, {{900, 440}, 1.0f, 95}, {{1500, 470}, 0.8f, 125}};
inline constexpr float kCloudDriftReach = 1400;  // the clouds wrap around beyond ± this, out of view

// --- profiles made for a race started straight from the command line: orange for the first
// person, blue for the second.
inline constexpr SnailColorType kMadeProfileColors[2] = {SnailColorType::Orange, SnailColorType::Blue};

}  // namespace RaceLayout

}  // namespace snail
