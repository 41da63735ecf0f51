// The intro's moves, worked out from the seconds since it began.
#include "screens/splash/SplashIntro.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"

namespace snail {

namespace {
// A fall that lands and bounces twice, smaller each time (0 … 1 of the way down).
float Bounce(float t) {
  // The constants fit together: n is d squared, so the first piece reaches 1 at t = 1/d (about
  // 0.36), and each later parabola starts and ends at 1 as well. At their middles they dip to
  // 0.75, 0.9375 and 0.984375, so with a drop height of 420 a letter springs back up 105, then
  // about 26, then about 7 units. Changing one number alone makes the motion jump.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
// The share of a stretch of time that has passed, held at 0 before it and at 1 after it. The floor
// of 0.001 keeps a zero length from dividing by zero.
float Progress(float seconds, float start, float length) {
  return std::clamp((seconds - start) / std::max(length, 0.001f), 0.0f, 1.0f);
}
}  // namespace

// The resting places must be read before Show(0) moves the pieces. An empty letter still gets an
// entry, so both lists keep the same indexes.
void SplashIntro::Start() {
  for (auto& letter : letters) letterRest_.push_back(letter ? letter->transform().localPosition() : Vector3{});
  if (racer) racerY_ = racer->transform().localPosition().y;
  if (falconShadow) falconY_ = falconShadow->transform().localPosition().y;
  Show(0);
}

void SplashIntro::Update() {
  elapsed_ += Time::deltaTime();
  Show(elapsed_);
}

// The layout depends on the given seconds and the places kept by Start, not on the previous frame,
// so a long frame loses nothing.
void SplashIntro::Show(float seconds) {
  for (std::size_t i = 0; i < letters.size() && i < letterRest_.size(); ++i) {
    GameObject* letter = letters[i].get();
    if (!letter) continue;
    // With the default timing, letter 2 starts falling at 0.3 s and rests at 0.75 s.
    const float t = Progress(seconds, letterStart + letterGap * static_cast<float>(i), letterFall);
    Vector3 p = letterRest_[i];
    p.y += dropHeight * (1 - Bounce(t));
    letter->transform().SetLocalPosition(p);
    // A letter waiting for its turn would hang at the full drop height, so it stays hidden until
    // its fall starts.
    const bool shown = seconds >= letterStart + letterGap * static_cast<float>(i);
    if (letter->activeSelf() != shown) letter->SetActive(shown);
  }
  const float run = Progress(seconds, racerStart, racerSeconds);
  const float racerX = racerFrom + (racerTo - racerFrom) * run;
  if (GameObject* r = racer.get()) {
    r->transform().SetLocalPosition({racerX, racerY_, 0});
    // Strict limits hide the racer both before its run and once it has arrived.
    if (r->activeSelf() != (run > 0 && run < 1)) r->SetActive(run > 0 && run < 1);
  }
  // Each puff appears as the racer passes it and fades while it grows.
  for (auto& ref : dust) {
    Sprite* puff = ref.get();
    if (!puff) continue;
    const float x = puff->transform().localPosition().x;
    // The racer's motion solved for time: on a run from -1100 to 1100, a puff at x = 0 is passed
    // at 1.0 + 0.9 * 0.5 = 1.45 s. The two ends must differ, as their distance is the divisor.
    const float passedAt = racerStart + racerSeconds * (x - racerFrom) / (racerTo - racerFrom);
    const float age = seconds - passedAt;
    // A puff not yet passed is fully transparent. With a fade of 0.6 s, a puff 0.3 s old has alpha
    // 0.5 and scale 1.3.
    const float fade = age < 0 ? 0 : std::max(0.0f, 1 - age / dustFade);
    puff->SetColor({1, 1, 1, fade});
    const float grow = 0.8f + 1.0f * std::clamp(age / dustFade, 0.0f, 1.0f);
    puff->transform().SetLocalScale({grow, grow, 1});
  }
  const float pass = Progress(seconds, falconStart, falconSeconds);
  if (GameObject* f = falconShadow.get()) {
    f->transform().SetLocalPosition({falconFrom + (falconTo - falconFrom) * pass, falconY_, 0});
    if (f->activeSelf() != (pass > 0 && pass < 1)) f->SetActive(pass > 0 && pass < 1);
  }
}

}  // namespace snail
