// Shared helpers of the screens' pictures.
#include "art/screens/ScreenDrawing.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace snail::ScreenDrawing {

// The shadow reaches 8 units below `min` and 6 to the right of `max`, so callers must leave that
// margin inside their picture.
void Card(Canvas& c, Vector2 min, Vector2 max, float radius, Color top, Color bottom) {
  c.RoundedRect(min + Vector2{6, -8}, max + Vector2{6, -8}, radius, kShadow);
  // The outline is 1.2% of the width, but at least 4 units: a 780-wide card gets 9.36, and one
  // under about 333 gets 4.
  c.FillOutlined(Path::RoundedRect(min, max, radius, c.Tolerance()), Paint::Linear({0, max.y}, top, {0, min.y}, bottom),
                 std::max(4.0f, (max.x - min.x) * 0.012f));
  const float inset = radius * 0.8f;
  c.RoundedRect({min.x + inset, max.y - radius * 0.9f}, {max.x - inset, max.y - radius * 0.45f}, radius * 0.22f,
                WithAlpha(Color::White(), 0.16f));
}

void Triangle(Canvas& c, Vector2 size, int direction, Color face) {
  // Multiplying each x offset by `d` mirrors the triangle and its highlight together. A direction
  // of 0 points right.
  const float d = direction < 0 ? -1.0f : 1.0f;
  const Vector2 mid = size * 0.5f;
  const float w = size.x * 0.36f;
  const float h = size.y * 0.4f;
  c.FillOutlined(Path::Polygon({mid + Vector2{d * w, 0}, mid + Vector2{-d * w, h}, mid + Vector2{-d * w, -h}}), face,
                 size.x * 0.07f);
  c.Polygon(std::vector<Vector2>{mid + Vector2{-d * w * 0.55f, h * 0.45f}, mid + Vector2{-d * w * 0.55f, h * 0.05f},
                                 mid + Vector2{d * w * 0.15f, h * 0.22f}},
            WithAlpha(Color::White(), 0.45f));
}

ClipAssetPtr PhaseClip(const std::string& name, Vector2 size, int count, float framesPerSecond,
                       const std::function<void(Canvas&, float)>& draw, std::vector<ClipSequence> sequences) {
  std::vector<PicturePtr> frames;
  frames.reserve(static_cast<std::size_t>(count));
  for (int f = 0; f < count; ++f) {
    // Dividing by the count, not count - 1, keeps the phase below 1, so a looping clip doesn't
    // show its first pose twice. A one-way clip that must end at 1 has to rescale it.
    const float phase = static_cast<float>(f) / static_cast<float>(count);
    frames.push_back(MakePicture(name + " " + std::to_string(f + 1), size, {0.5f, 0.5f},
                                 [draw, phase](Canvas& c) { draw(c, phase); }));
  }
  return std::make_shared<ClipAsset>(name, framesPerSecond, std::move(frames), std::move(sequences));
}

// Gives exactly 0 at 0 and 1 at 1, with a peak of about 1.1 near t = 0.58. Input outside 0 to 1 is
// clamped.
float Overshoot(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float k = 1.7f;
  const float u = t - 1;
  return 1 + u * u * ((k + 1) * u + k);
}

}  // namespace snail::ScreenDrawing
