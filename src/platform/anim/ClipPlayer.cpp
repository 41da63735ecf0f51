// Advancing the clips once per frame.
#include "platform/anim/ClipPlayer.h"

#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/render/DrawableRegistry.h"

namespace snail {

void ClipPlayer::AdvanceClips() {
  DrawableRegistry* registry = engine_.FindSystem<DrawableRegistry>();
  if (!registry) return;
  // Advancing calls no game code, so the list cannot change meanwhile.
  for (Drawable* d : registry->OfKind(DrawableKind::Clip)) static_cast<Clip*>(d)->Advance(engine_.clock().deltaTime);
}

void ClipPlayer::MarkShown() {
  DrawableRegistry* registry = engine_.FindSystem<DrawableRegistry>();
  if (!registry) return;
  for (Drawable* d : registry->OfKind(DrawableKind::Clip)) static_cast<Clip*>(d)->MarkShown();
}

}  // namespace snail
