// The interface of the system that draws each frame; the backends implement it.
#pragma once

#include "platform/core/EngineSystem.h"

namespace snail {

// A backend installs its renderer once at start-up as this type:
//   engine.InstallSystem<Renderer>(std::make_unique<GlRenderer>(engine, ...));
// and the engine calls Draw() once per frame, after LateUpdate. What to draw comes from the
// engine's DrawableRegistry and Display, without walking the object tree:
//   for each camera in registry.CamerasInDrawOrder():
//     clear its pixelRect() to backgroundColor() when clearFlags() is SolidColor;
//     registry.CollectDrawnBy(camera, list) gives its drawables back to front; place each by its
//       object's transform().localToWorldMatrix() and camera.worldToClipMatrix(), and switch on
//       drawable->kind() to static_cast it to Sprite, Clip, TextLabel, Image, Slider or
//       MeshRenderer;
//     apply registry.FiltersOn(camera) (switch on filter->kind()) to what the camera drew.
// It is a 2D renderer: no depth test and no face culling; the order comes from CollectDrawnBy.
// Game code never calls a renderer.
class Renderer : public EngineSystem {
 public:
  virtual void Draw() = 0;
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::Draw, [this] { Draw(); });
  }
};

}  // namespace snail
