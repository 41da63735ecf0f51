// The splash screen's intro, played along the intro clip's timeline: the title's letters drop in
// one by one with a bounce, a helmeted snail zooms across under them leaving a dust trail, and a
// falcon's shadow passes over.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace snail {

class Clip;
class GameObject;
class Sprite;

class SplashIntro : public Behaviour<SplashIntro> {
 public:
  // Layout: the pieces, at their resting places when built.
  std::vector<Ref<GameObject>> letters;
  Ref<GameObject> racer;
  std::vector<Ref<Sprite>> dust;  // puffs along the racer's way, shown as it passes each
  Ref<GameObject> falconShadow;
  // Layout: seconds of the intro.
  float letterStart = 0.1f;                 // the first letter starts to fall
  float letterGap = 0.1f;                   // between two letters
  float letterFall = 0.45f;                 // one letter's drop with its bounce
  float dropHeight = 420;                   // world units above its place
  float racerFrom = -1100, racerTo = 1100;  // x of the racer's run
  float racerStart = 1.0f, racerSeconds = 0.9f;
  float falconFrom = 1200, falconTo = -1200;
  float falconStart = 1.4f, falconSeconds = 1.1f;
  float dustFade = 0.6f;

  void Start() override;
  void Update() override;
  // Lays every piece out for `seconds` into the intro.
  void Show(float seconds);

 private:
  std::vector<Vector3> letterRest_;
  float racerY_ = 0, falconY_ = 0;
  float elapsed_ = 0;
};

}  // namespace snail
