// Small colour and shape helpers the versus, new profile and win screens' pictures share.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/ClipAsset.h"
#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"
#include "platform/render/draw/Canvas.h"

namespace snail::ScreenDrawing {

constexpr Color Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
constexpr Color Mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline const Color kInk = kOutlineColor;
inline const Color kShadow = Hex(0x1A1226, 0.35f);

// A sticker card: a soft shadow, an outlined rounded face in a top-to-bottom gradient, a highlight.
void Card(Canvas& c, Vector2 min, Vector2 max, float radius, Color top, Color bottom);
// A triangle pointing left (−1) or right (+1) inside `size`, white with the dark outline.
void Triangle(Canvas& c, Vector2 size, int direction, Color face);

// A clip of `count` frames, each drawn at its phase 0 … 1 (frame f at (f − 1) / count).
ClipAssetPtr PhaseClip(const std::string& name, Vector2 size, int count, float framesPerSecond,
                       const std::function<void(Canvas&, float)>& draw, std::vector<ClipSequence> sequences = {});

// 0 … 1 eased out with a small overshoot past 1.
float Overshoot(float t);

}  // namespace snail::ScreenDrawing
