// The splash screen: writes the first-run volumes on its first frame and hands over to the home
// screen as soon as its intro clip has stopped playing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace snail {

class Clip;

class SplashScreen : public Behaviour<SplashScreen> {
 public:
  Ref<Clip> IntroMovieClip;  // layout: the intro, played once
  void Start() override;
  void Update() override;
};

}  // namespace snail
