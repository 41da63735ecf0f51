// Sleep and catch-up of breathing scenery outside the main camera's view.
#include "race/OffscreenBreathing.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "race/Breathe.h"

namespace snail {

namespace {
// What stays awake: the view widened by this fraction of its size on every side, so anything the
// camera can bring in within a frame is breathing before it shows.
constexpr float kWakeMargin = 0.5f;
// A sprite's bounds grow by this fraction for its breathing (±2 %) and sway.
constexpr float kBoundsSlack = 0.1f;
}  // namespace

void OffscreenBreathing::Track(GameObject& object) {
  Breathe* breathe = object.GetComponent<Breathe>();
  Sprite* sprite = object.GetComponent<Sprite>();
  if (!breathe || !sprite) return;
  Bounds b = sprite->bounds();
  Vector2 half{b.size.x * (0.5f + kBoundsSlack), b.size.y * (0.5f + kBoundsSlack)};
  Vector2 center{b.center.x, b.center.y};
  entries_.push_back({breathe, center - half, center + half});
}

std::size_t OffscreenBreathing::asleep() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.asleep; }));
}

void OffscreenBreathing::LateUpdate() {
  Camera* camera = Camera::main();
  if (!camera) return;
  Vector3 at = camera->transform().position();
  Vector2 view = camera->viewSize();
  Vector2 reach{view.x * (0.5f + kWakeMargin), view.y * (0.5f + kWakeMargin)};
  Vector2 lo{at.x - reach.x, at.y - reach.y}, hi{at.x + reach.x, at.y + reach.y};
  for (Entry& e : entries_) {
    Breathe* breathe = e.breathe.get();
    if (!breathe) continue;
    bool near = e.hi.x >= lo.x && e.lo.x <= hi.x && e.hi.y >= lo.y && e.lo.y <= hi.y;
    if (!e.asleep) {
      // Only a breathing flower that is running sleeps; one switched off by others stays as it is.
      if (!near && breathe->enabled() && breathe->isBreathing) {
        breathe->SetEnabled(false);
        e.asleep = true;
        e.owed = 0;
      }
      continue;
    }
    // Asleep through this frame's Update: the frame is owed while the race lets it breathe.
    if (breathe->isBreathing) ++e.owed;
    if (near) {
      breathe->CatchUp(e.owed);
      breathe->SetEnabled(true);
      e.asleep = false;
    }
  }
}

}  // namespace snail
