// The computer works the menus as a person would (snailrace --autoplay --menus): on each screen it
// touches the places of the buttons its table names, through the input path, and the autoplay demo
// plays the races; after the last race's win screen it quits.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Vector.h"

namespace snail {

class AutoplayDemo;
class Engine;

class MenuAutoplay final : public EngineSystem {
 public:
  // One thing a person does on a screen, `afterSeconds` of game time after the step before it
  // (the first: after the screen loaded, so its opening move has played).
  struct Step {
    enum class Kind {
      Tap,           // touch the middle of the first active object of the names in `target` ("A|B")
      Type,          // type `target` on the screen keyboard and confirm it
      Back,          // press the back key
      PlayTutorial,  // play the tutorial through, touching as each of its loops asks
    };
    int screen;  // or kOverAnyScreen
    Kind kind;
    std::string target;
    float afterSeconds;
  };
  // A step for whatever is over the screen (a full-screen ad): taken once its target has been there
  // for `afterSeconds` of real time, since the game's clock stands still under it.
  static constexpr int kOverAnyScreen = -1;
  // The steps of each screen of the loop splash → home → one player → versus (→ new profile) →
  // race → win → versus → race …; a screen's steps start again if they did not lead away.
  static const std::vector<Step>& Table();
  // Seconds a screen's steps may take without leading away before they start again.
  static constexpr float kRetrySeconds = 4;

  MenuAutoplay(Engine& engine, AutoplayDemo& races);

  void EndFrame();
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::EndOfFrame, [this] { EndFrame(); });
  }
  // How many screen loads it has seen, in order ("0 1 3 4 3 5 6 3 ...").
  const std::vector<int>& screensSeen() const { return seen_; }

 private:
  void Do(const Step& step);
  // The over-any-screen steps; true when one touched something this frame.
  bool DoOverlaySteps();
  bool TapFirstActive(const std::string& names);
  // One frame of the tutorial as a person plays it: taps while the picture asks for one (inside a
  // tap-now window), holds until charged, lets go to hide, touches the bonus.
  void PlayTutorialFrame();
  void FingerDown(Vector2 at, int upAfterFrames);

  Engine& engine_;
  AutoplayDemo& races_;
  std::vector<int> seen_;
  int screen_ = -1;
  std::size_t next_ = 0;    // the next step of this screen's in the table
  double stepTime_ = 0;     // game time the last step was taken (or the screen loaded)
  double screenTime_ = 0;   // game time the screen loaded or its steps started again
  int fingerUpFrames_ = 0;  // frames until the last tap's finger lifts
  Vector2 fingerAt_{};
  bool quit_ = false;
  double realTime_ = 0;       // seconds of real time since the start
  double overlaySince_ = -1;  // real time the present overlay step's target came; -1: none there
  bool playingTutorial_ = false;
  bool holding_ = false;  // the finger stays down on the tutorial's button
  double nextTouch_ = 0;  // game time before which the tutorial gets no new touch
};

}  // namespace snail
