// A border of flowers along the grass, as long as the race's field.
#include "race/FlowerBorder.h"

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

namespace snail {

// Lays two rows of flower copies from From up to PastFinish beyond the finish line, choosing kind
// and offsets by arithmetic on the index, so nothing random is drawn. Each copy is handed to
// offscreen_, which LateUpdate then drives every frame.
void FlowerBorder::Start() {
  if (Flower.empty() || !FinishLineObject) return;
  for (const auto& flower : Flower)
    if (!flower) return;
  const float to = FinishLineObject->transform().position().x + PastFinish;
  const int kinds = static_cast<int>(Flower.size());
  int index = 0;
  for (float x = From; x < to; x += Spacing, ++index) {
    const int wobble = (index * 37) % 11;  // 0 … 10: the rhythm's irregularity, the same every race
    for (int side = 0; side < 2; ++side) {
      // With 3 kinds, index 1 has wobble 4: the upper row takes kind 7 % 3 = 1, the lower 9 % 3 =
      // 0.
      const int kind = (index * 3 + side * 2 + wobble) % kinds;
      const float y = side == 0 ? UpperY + 6.0f * static_cast<float>(wobble)
                                : LowerY - 9.0f * static_cast<float>((wobble * 7) % 11);
      GameObject& flower = Instantiate(*Flower[static_cast<std::size_t>(kind)],
                                       {x + 25.0f * static_cast<float>(wobble), y, 0}, {}, &transform());
      if (Sprite* sprite = flower.GetComponent<Sprite>())
        sprite->SetSortingLayer(side == 0 ? "Background" : "Foreground");
      offscreen_.Track(flower);
    }
  }
}

}  // namespace snail
