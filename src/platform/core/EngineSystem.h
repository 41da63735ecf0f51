// A facility of the engine (input, physics, drawing, sound, HTTP) that takes part in every frame.
#pragma once

namespace snail {

class Engine;

// Systems are made on first use by Engine::System<T>() and called in the order they were made.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After the frame's input has been read, before the physics steps.
  virtual void BeginFrame() {}
  // After every FixedUpdate of one physics step; `dt` is the fixed step in seconds.
  virtual void PhysicsStep(float /*dt*/) {}
  // After LateUpdate: draw the frame.
  virtual void Draw() {}
  // After the end-of-frame destruction and screen load.
  virtual void EndFrame() {}
};

}  // namespace snail
