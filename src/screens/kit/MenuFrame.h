// What every menu screen's builder shares: the long-lived objects, the purple frame with its hills
// and clouds, the camera, and buttons placed at anchors of the view that fit every window from 4:3
// to 21:9.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace snail {

class ClipButton;
class GameObject;
class TextLabel;
class Transform;
class UIButtonTouch;

namespace MenuFrameLayout {
// The view is 720 world units tall; its width follows the window (960 at 4:3, 1680 at 21:9).
inline constexpr float kViewHeight = 720;
inline constexpr float kWidestViewWidth = kViewHeight * 21 / 9;
inline constexpr float kCameraZ = -10;
inline constexpr Color kClear{0x3B / 255.0f, 0x2A / 255.0f, 0x5A / 255.0f, 1};  // the backdrop's dark end
// The purple gradient behind everything, wide enough for 21:9 and a little more, and the hills.
inline constexpr float kBackdropScaleX = kViewHeight * 2.6f / 100;
inline constexpr float kHillsScaleX = 2.2f;
// Sorting orders: on the background the gradient, the clouds, then the hills' rows (the far one
// first, kHillRowStep apart); in front the track, candy buttons' slabs and their labels, and labels.
inline constexpr int kBackdropOrder = -100;
inline constexpr int kCloudOrder = -90;
inline constexpr int kHillsOrder = -80;
inline constexpr int kHillRowStep = 10;
inline constexpr int kTrackOrder = 0;
inline constexpr int kCandyOrder = 10;
inline constexpr int kCandyLabelOrder = 11;
inline constexpr int kLabelOrder = 20;
// The overlay's back button: from the view's top-left corner, and its touch radius.
inline constexpr Vector2 kBackButtonOffset{72, -72};
// On the race, whose players' names hold the top corners: the middle of the top edge.
inline constexpr Vector2 kRaceBackButtonAnchor{0.5f, 1};
inline constexpr Vector2 kRaceBackButtonOffset{0, -62};
inline constexpr float kBackButtonRadius = 48;
inline constexpr int kOverlayOrder = 1000;
// The message line, under the top edge.
inline constexpr Vector2 kMessageOffset{0, -40};
inline constexpr float kMessageFontSize = 38;  // at least 2.5 mm tall at 1600 × 720
// The turn-your-phone card over a portrait window: over everything, ads too.
inline constexpr int kTurnPhoneOrder = 6000;
inline constexpr Vector2 kTurnPhonePlace{0, 100000};  // where its own camera looks, off every scene
inline constexpr float kTurnPhoneCameraDepth = 100;
inline constexpr Color kTurnPhoneClear = kClear;
inline constexpr Vector2 kTurnPhonePictureAt{0, 70};
inline constexpr Vector2 kTurnPhoneTextAt{0, -110};
inline constexpr float kTurnPhoneFontSize = 36;       // fits a 9:21 phone held upright
inline constexpr float kTurnPhoneBackdropScale = 60;  // a 100-unit square over any view
// Hills: the far row higher and slower than the near one (seconds per sway and its reach).
struct HillRow {
  float y;
  float scale;
  float swaySeconds;
  float swayReach;
};
inline constexpr HillRow kHills[] = {{-360, 1.7f, 40, 60}, {-360, 1.3f, 26, 110}};
struct CloudPlace {
  Vector2 at;  // from the view's middle
  float scale;
  float crossingSeconds;
};
inline constexpr CloudPlace kClouds[] = {
    {{-520, 250}, 1.0f, 70}, {{80, 300}, 0.7f, 95}, {{560, 210}, 0.9f, 80}, {{-200, 150}, 0.6f, 120}};
// The sandy track across the view: this much wider than the view, so its rounded ends stay out of it.
inline constexpr float kTrackMargin = 40;
// Candy buttons: the label's size as a share of the slab's height.
inline constexpr float kLabelShare = 0.42f;
inline constexpr float kLabelRaise = 0.06f;  // the slab's face over its middle, as a share of its height
// No text smaller: its capitals 2.5 mm tall on a 6.5-inch phone of 1600 × 720.
inline constexpr float kLeastLabelSize = 38;
}  // namespace MenuFrameLayout

// The width and height of the view in world units, and the world point of an anchor of it.
struct MenuView {
  float width = 1280;
  float height = MenuFrameLayout::kViewHeight;
  // anchor: (0, 0) the view's bottom-left … (1, 1) its top-right; offset in world units from there.
  Vector2 At(Vector2 anchor, Vector2 offset = {}) const {
    return {(anchor.x - 0.5f) * width + offset.x, (anchor.y - 0.5f) * height + offset.y};
  }
};

// The overlay with the back button and the message line, and the ad pacer; each keeps the instance
// that came along from an earlier screen, if any. Every screen of the table gets them.
void AddScreenOverlay();
// The audio manager and the score server client, then the overlay.
void AddLongLivedObjects();

enum class MenuFrameParts { kWithAudio, kNoAudio };
// The audio manager and the score server client (unless kNoAudio), then the camera, the gradient,
// the hills and the drifting clouds.
MenuView BuildMenuFrame(MenuFrameParts parts = MenuFrameParts::kWithAudio);

struct CandyButtonLook {
  std::string name;  // the object's name (how tests and the menu driver find it)
  int number = 0;    // ClipButton number
  std::string label;
  Color color;
  Vector2 size{360, 110};
  Vector2 at;  // world point of the button's middle
};
// A ClipButton drawn as a candy slab with its label, with a box touch area.
ClipButton& AddCandyButton(const CandyButtonLook& look, Transform* parent = nullptr);

// A helmeted snail (body, antennae, helmet) playing `sequence`, its helmet in `helmet`.
GameObject& AddMenuSnail(const std::string& name, Vector2 at, float scale, Color helmet, const char* sequence,
                         Transform* parent = nullptr, int order = 30);

// The sandy track across the view at height `y`, stretched to the view's width as the window changes.
GameObject& AddMenuTrack(const MenuView& view, float y);

// An outlined white label.
TextLabel& AddLabel(const std::string& name, const std::string& text, Vector2 at, float size,
                    Transform* parent = nullptr);

}  // namespace snail
