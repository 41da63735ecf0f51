// Makes a sprite pulse and sway gently while the race runs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class Breathe : public Cloneable<Breathe> {
 public:
  float OrigScale = 1;  // the horizontal scale at creation
  float MaxScale = 1;   // OrigScale × 1.02
  float MinScale = 1;   // OrigScale / 1.02
  // Cleared by the race controller when the race ends.
  bool isBreathing = false;
  bool isShrinking = false;
  // Scale units per frame.
  float Speed = 0.007f;

  void Awake() override;
  void Update() override { DoBreathing(); }

  void InitScales();
  // One frame of the pulse: turn back at a limit, grow or shrink both axes, sway ±0.1° a frame.
  void DoBreathing();
  // `frames` frames of the pulse at once, to the very value they would have reached one by one
  // (for scenery that slept while out of view).
  void CatchUp(int frames);

 private:
  // The pulse's arithmetic on the scale and the angles, shared by both.
  void Step(Vector3& scale, Vector3& euler);
};

}  // namespace snail
