// The race camera rig: plays the opening move, announces its end, then glides and zooms to keep
// both snails in view; at the finish it switches on its filters and fires a bloom flash.
#pragma once

#include <vector>

#include "common/GameEventHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class Animator;
class Camera;
class ImageFilter;

class CamController : public Behaviour<CamController> {
 public:
  float m_DampTime = 0.2f;                 // seconds of smoothing, glide and zoom
  float m_ScreenEdgeBuffer = 80;           // world units added to the required view size
  float m_MinSize = 6.5f;                  // the smallest orthographic size
  std::vector<Ref<GameObject>> m_Targets;  // layout: only active targets count
  Ref<Camera> m_Camera;                    // found among the rig's children
  float m_ZoomSpeed = 0;
  Vector3 m_MoveVelocity{};
  Vector3 m_DesiredPosition{};
  GameEventHandler OnCameraMovementStopped;
  // Greyscale, vignette with chromatic aberration, optimised bloom, bloom with lens flares.
  std::vector<Ref<ImageFilter>> fx;
  Ref<Animator> myAnimator;  // the opening move, on the main camera or below it

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void initEffects();
  void InitializeCameraZoomer();
  void Move();
  void Zoom();
  void FindAveragePosition();
  float FindRequiredSize() const;
  void victoryShot();
  void EnableCameraEffects(bool isEnabled);
  Routine doTheFlash();

 private:
  float Aspect() const;
};

}  // namespace snail
