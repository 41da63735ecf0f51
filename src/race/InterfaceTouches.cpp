// Makes touches and clicks on objects land in the interface camera's space.
#include "race/InterfaceTouches.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace snail {

void InterfaceTouches::OnEnable() {
  Ref<Camera> camera = GetComponent<Camera>();
  Engine::Current().System<InputSystem>().SetScreenToWorld([camera](Vector2 screen) {
    if (const Camera* c = camera.get()) return c->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    return screen;
  });
}

void InterfaceTouches::OnDisable() {
  if (Engine* engine = Engine::CurrentOrNull())
    if (auto* input = engine->FindSystem<InputSystem>()) input->SetScreenToWorld(nullptr);
}

}  // namespace snail
