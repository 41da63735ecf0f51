// Scatters random flowers along the race field.
#include "race/FlowerController.h"

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"

namespace snail {

// Draws one flower count for the whole scatter, takes the spread from the Field sprite's width,
// then fills each band in turn. Both values must be set before GenerateFlowers, which reads them
// from the members. Spawn registers each copy with offscreen_, which LateUpdate drives.
void FlowerController::Start() {
  numberOfFlowers = Random::Range(minNumberOfFlowers, maxNumberOfFlowers);
  float fieldWidth = 0;
  if (Field)
    if (Sprite* sprite = Field->GetComponent<Sprite>()) fieldWidth = sprite->bounds().size.x;
  // Without a Field or its sprite the width stays 0 and the spread is 5000.
  fieldLength = fieldWidth + 5000;
  for (float offset : kBandOffsets) GenerateFlowers(offset);
}

GameObject& FlowerController::Spawn(float x, float y) {
  const GameObject& original = *Flower[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Flower.size())))];
  Transform* parent = flowerParentInHierarchy ? &flowerParentInHierarchy->transform() : nullptr;
  GameObject& flower = Instantiate(original, {x, y, 0}, {}, parent);
  offscreen_.Track(flower);
  return flower;
}

void FlowerController::GenerateFlowers(float OffsetY) {
  if (Flower.empty()) return;
  for (const auto& flower : Flower)
    if (!flower) return;  // a layout with a missing template scatters nothing
  const int n = numberOfFlowers;
  const float L = fieldLength;
  const float y0 = transform().position().y;
  for (int i = 0; i < n; ++i) {
    const float slice = L / static_cast<float>(n);
    // With L = 5000, n = 10 and i = 2, x falls between -5000 and -4500.
    float x = static_cast<float>(StartOffset) + L * static_cast<float>(i) / static_cast<float>(n) +
              Random::Range(0.0f, slice);
    float y = y0 + OffsetY + static_cast<float>(Random::Range(150, 700));
    GameObject& upper = Spawn(x, y);
    if (Sprite* sprite = upper.GetComponent<Sprite>()) sprite->SetSortingLayer("Background");

    // A second draw in the same slice, so the lower flower does not simply mirror the upper one.
    x = static_cast<float>(StartOffset) + L * static_cast<float>(i) / static_cast<float>(n) +
        Random::Range(0.0f, slice);
    y = y0 - OffsetY - static_cast<float>(Random::Range(150, 700));
    Spawn(x, y);
  }
}

}  // namespace snail
