// The colour bar that opens every race: a knob swings over white, red and green zones, and the
// first press of the tap button stops it to decide a fart, a sneeze or nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace snail {

class Camera;
class Image;
class Lane;

class BarBehaviour : public Behaviour<BarBehaviour> {
 public:
  enum class BarColors : std::int32_t { Green = 0, Red = 1, White = 2 };

  // The width of the swing in degrees.
  static constexpr float MaxRotationZ = 134;
  // The zones are measured in units of this fraction of a full turn (136.8°, the gauge's drawn
  // length): a zone with fill f ends at the swing fraction f / 0.38.
  static constexpr float kGaugeTurn = 0.38f;

  Ref<GameObject> Knob;  // layout
  Ref<Image> Green;      // layout: zone images with a radial fill from the swing's start
  Ref<Image> Red;
  Ref<Image> White;
  // Layout: the knob's local z angle at the start of its swing, degrees.
  float minRotationZ = 0;
  // Degrees per second; the slot adds the profile's score / 1000.
  float speed = 240;
  // Fractions of a full turn, read from the zone images at creation.
  float GreenAmount = 0;
  float RedAmount = 0;
  float WhiteAmount = 0;
  Ref<GameObject> MySnail;
  // Raised by ChooseSpecificColor once the knob is over the zone the computer wants.
  bool SelectColorFlagForAI = false;
  Ref<Lane> MyPlayerSlot;  // layout
  Ref<Camera> UICam;       // layout: the camera that draws the interface
  // Layout: the race camera through which the snail's place is projected (the main camera).
  Ref<Camera> RaceCam;
  std::vector<Ref<Image>> BarImages;
  bool isGreenSelected = false;
  // Layout: the point on the snail over which the bar sits.
  Ref<GameObject> snailPivotTransform;

  bool isActive() const { return isActive_; }
  void SetIsActive(bool active) { isActive_ = active; }

  void Awake() override;
  void Update() override;

  void Show(bool ShouldSetActive);
  void SetActive(bool ShouldSetActive);
  // The zone under the knob and the knob's swing fraction (0 for white).
  void ChooseColor(BarColors& ChosenBarColor, float& Amount);
  Routine ChooseSpecificColor(BarColors MyColor);
  void IncreaseGreen(float ByHowMuch);
  void IncreaseRed(float ByHowMuch);

  void initValues();
  void initBarColors();
  void initBarImages();
  void SpinKnob();
  void Follow();

  // The knob's swing fraction as the zone test reads it: its local z angle in 0 … 360 over 134.
  float KnobFraction() const;
  // White up to WhiteAmount / 0.38 (inclusive), red up to RedAmount / 0.38 (inclusive), then green.
  static BarColors ZoneOf(float fraction, float whiteAmount, float redAmount);

 private:
  bool isActive_ = false;
};

}  // namespace snail
