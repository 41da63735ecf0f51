// A button that watches the touches itself: the two volume buttons, the overlay's back button, the
// tutorial button and the one-player play button.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Picture.h"

namespace snail {

class CircleCollider2D;
class Slider;

class UIButtonTouch : public Behaviour<UIButtonTouch> {
 public:
  enum class VolumeType : std::int32_t { Music = 0, SFX = 1 };
  // Kinds: 0 music volume, 1 effects volume, 2 back, 3 tutorial, 4 one-player versus (kept as is).
  enum Kind : int { kMusicVolume = 0, kEffectsVolume = 1, kBack = 2, kTutorial = 3, kOnePlayer = 4 };
  // The music volume's step.
  static constexpr float DecrementInterval = 0.1648f;

  int ButtonType = 0;  // layout
  Ref<CircleCollider2D> MyCollider;
  // The volume shown from 0 to 1 by kinds 0 and 1: a slider on the object (or, placed beside the
  // button, among its children).
  Ref<Slider> mySlider;
  PicturePtr AltSprite;  // layout: shown by kind 4 when pressed

  void Awake() override;
  void InitVolumes();
  // Every frame while the object lives: each touch that began inside the collider presses it.
  Routine CheckTouch();
  void DetectInteraction();
  void DecrementVolume(VolumeType myVolumeType, float Interval);
  // On the development host, a click presses it too.
  void OnMouseDown() override;
};

}  // namespace snail
