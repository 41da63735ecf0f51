// The race's progress strip: each snail's way from the start to the finish, in its colour.
#include "race/RaceProgress.h"

#include <algorithm>

#include "lane/SnailController.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "race/PlayerSlot.h"

namespace snail {

// Maps each snail's world x onto a strip in display pixels. Start records where the snails begin;
// LateUpdate then sizes the strip with LengthOn, turns each position into a fraction with Progress
// and places the markers. A finish at or before the start gives 0, which also avoids dividing by
// zero.
float RaceProgress::Progress(float x, float startX, float finishX) {
  if (finishX <= startX) return 0;
  return std::clamp((x - startX) / (finishX - startX), 0.0f, 1.0f);
}

void RaceProgress::Start() {
  for (std::size_t lane = 0; lane < Slots.size(); ++lane)
    if (Slots[lane] && Slots[lane]->mySnail) startX_[lane] = Slots[lane]->mySnail->transform().position().x;
}

Vector2 RaceProgress::MarkerPlace(int lane) const {
  const auto i = static_cast<std::size_t>(lane);
  return Markers[i] ? Vector2{Markers[i]->transform().position().x, Markers[i]->transform().position().y} : Vector2{};
}

float RaceProgress::LengthOn(float width) const {
  // At the default 0.6, a 1000 pixel display gives 600; a SideClearance of 250 would cut that to
  // 500. A clearance over half the width gives 0, not a negative length.
  return std::max(0.0f, std::min(LengthOfView * width, width - 2 * SideClearance));
}

void RaceProgress::LateUpdate() {
  const Display& display = Display::Current();
  const auto width = static_cast<float>(display.width());
  const float length = LengthOn(width);
  const Vector2 middle{width * 0.5f, static_cast<float>(display.height()) - TopOffset};
  const float left = middle.x - length * 0.5f;
  if (Track) {
    Track->transform().SetPosition({middle.x, middle.y, 0});
    // A 600 pixel strip scales the 1000 pixel picture to 0.6.
    Track->transform().SetLocalScale({length / TrackLength, 1, 1});
  }
  if (Flag) Flag->transform().SetPosition({left + length - EndInset, middle.y, 0});
  const float finishX = FinishLineObject ? FinishLineObject->transform().position().x - FinishReach : 0;
  for (std::size_t lane = 0; lane < Markers.size(); ++lane) {
    Sprite* marker = Markers[lane].get();
    const PlayerSlot* slot = Slots[lane].get();
    if (!marker || !slot || !slot->mySnail) continue;
    const float done = Progress(slot->mySnail->transform().position().x, startX_[lane], finishX);
    const float y = middle.y + (lane == 0 ? GrooveOffset : -GrooveOffset);
    // On a 600 pixel strip the insets of 28 leave 544 to travel, so halfway is left + 28 + 272,
    // the strip's middle.
    marker->transform().SetPosition({left + EndInset + done * (length - 2 * EndInset), y, 0});
    if (slot->mySnailText) marker->SetColor(slot->mySnailText->color());
  }
}

}  // namespace snail
