// Playing a replay.
#include "devtools/ReplayPlayer.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawableRegistry.h"

namespace snail {

namespace {
// A step written to 1/10 000 s still belongs to the frame whose time it was rounded from.
constexpr double kTimeSlack = 5e-4;
}  // namespace

ReplayPlayer::ReplayPlayer(Engine& engine, ReplayScript script) : engine_(engine), script_(std::move(script)) {}

void ReplayPlayer::RegisterPhases(FramePhases& phases) {
  // The next frame is assumed to last as long as this one (exact on the fixed clock).
  phases.On(FramePhase::EndOfFrame,
            [this] { QueueUpTo(engine_.clock().unscaledTime + engine_.clock().unscaledDeltaTime); });
}

void ReplayPlayer::QueueUpTo(double time) {
  while (next_ < script_.steps.size() && script_.steps[next_].time <= time + kTimeSlack) Queue(script_.steps[next_++]);
}

void ReplayPlayer::Queue(const ReplayStep& step) {
  InputSystem& input = engine_.System<InputSystem>();
  using Kind = ReplayStep::Kind;
  using Phase = ReplayStep::Phase;
  switch (step.kind) {
    case Kind::Touch:
      switch (step.phase) {
        case Phase::Down:
          input.QueueEvent(InputEvent::FingerDown(step.finger, step.at));
          break;
        case Phase::Move:
          input.QueueEvent(InputEvent::FingerMove(step.finger, step.at));
          break;
        case Phase::Up:
          input.QueueEvent(InputEvent::FingerUp(step.finger, step.at));
          break;
        case Phase::Cancel:
          input.QueueEvent(InputEvent::FingerCancel(step.finger));
          break;
      }
      break;
    case Kind::Tap: {
      Vector2 at;
      if (!TapPoint(step, at)) {
        Log::Error("Replay line " + std::to_string(step.line) + ": tap " + step.target +
                   " skipped: no active object of that name can be touched");
        break;
      }
      // The input shows the lift one frame after the press.
      input.QueueEvent(InputEvent::FingerDown(step.finger, at));
      input.QueueEvent(InputEvent::FingerUp(step.finger, at));
      break;
    }
    case Kind::Key:
      input.QueueEvent(step.phase == Phase::Up ? InputEvent::KeyUp(step.key) : InputEvent::KeyDown(step.key));
      break;
    case Kind::Text:
      input.QueueEvent(InputEvent::Typed(step.target));
      break;
    case Kind::Back:
      input.QueueEvent(InputEvent::KeyDown(Key::Escape));
      input.QueueEvent(InputEvent::KeyUp(Key::Escape));
      break;
  }
}

bool ReplayPlayer::TapPoint(const ReplayStep& step, Vector2& screen) const {
  const InputSystem& input = engine_.System<InputSystem>();
  for (Collider2D* collider : engine_.world().FindObjectsOfType<Collider2D>()) {
    if (!collider->enabled() || collider->gameObject().name() != step.target) continue;
    const WorldShape shape = collider->worldShape();
    const Bounds2D box = shape.bounds();
    const Vector3 middle{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, 0};
    // The input turns screen points into the world through a camera of its choice: try each
    // camera's view of the middle, the one drawn last first, and keep the first that lands on it.
    std::vector<Vector2> candidates;
    if (auto* registry = engine_.FindSystem<DrawableRegistry>()) {
      std::vector<Camera*> cameras = registry->CamerasInDrawOrder();
      for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        candidates.push_back((*it)->WorldToScreenPoint(middle).xy());
    }
    candidates.push_back(middle.xy());
    for (Vector2 candidate : candidates)
      if (shape.Contains(input.ScreenToWorld(candidate))) {
        screen = candidate;
        return true;
      }
  }
  return false;
}

}  // namespace snail
