// The menus worked by the computer, screen by screen from one table.
#include "devtools/MenuAutoplay.h"

#include <sstream>

#include "common/ScreenNumber.h"
#include "devtools/AutoplayDemo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace snail {

namespace {
constexpr int kFinger = 9;  // a finger of its own, so a person's touches do not get mixed in
}

const std::vector<MenuAutoplay::Step>& MenuAutoplay::Table() {
  using K = Step::Kind;
  static const std::vector<Step> table = {
      // The splash screen moves on by itself; the race and the win screen too.
      {kHomeScreen, K::Tap, "Button1P|PlayButton", 1.0f},
      // The stand-in tutorial card; the tutorial itself brings its own steps.
      {kTutorialScreen, K::Tap, "GotItButton", 1.5f},
      // With no profile yet the start button is hidden: NEW opens the new profile screen.
      {kVersus1PScreen, K::Tap, "RaceButton|NewButton0", 1.5f},
      {kNewProfileScreen, K::Tap, "NameScreen", 1.2f},
      {kNewProfileScreen, K::Tap, "BigNameScreen", 0.6f},
      {kNewProfileScreen, K::Type, "Autoplay", 0.4f},
      {kNewProfileScreen, K::Tap, "BigSaveButton", 0.5f},
      {kNewProfileScreen, K::Tap, "SaveButton", 0.6f},
      // A house ad over the versus screen: its close button, soon after it comes.
      {kOverAnyScreen, K::Tap, "AdCloseButton", 0.5f},
  };
  return table;
}

MenuAutoplay::MenuAutoplay(Engine& engine, AutoplayDemo& races) : engine_(engine), races_(races) {}

void MenuAutoplay::EndFrame() {
  ScreenManager& screens = engine_.screens();
  const double now = engine_.clock().time;
  InputSystem& input = engine_.System<InputSystem>();
  realTime_ += engine_.clock().unscaledDeltaTime;
  if (fingerUpFrames_ > 0 && --fingerUpFrames_ == 0) input.QueueEvent(InputEvent::FingerUp(kFinger, fingerAt_));

  const int screen = screens.activeScreenNumber();
  if (screen != screen_) {
    screen_ = screen;
    seen_.push_back(screen);
    next_ = 0;
    stepTime_ = screenTime_ = now;
  }
  // Back on a versus screen after the last race's win screen, with nothing over it (an ad is
  // closed first): the loop is done.
  if (races_.finished() && (screen == kVersus1PScreen || screen == kVersus2PScreen) && !input.modalLayerUp()) {
    if (!quit_) {
      quit_ = true;
      std::ostringstream path;
      for (int s : seen_) path << (path.tellp() > 0 ? " " : "") << s;
      Log::Info("autoplay menus: screens " + path.str());
      screens.Quit();
    }
    return;
  }
  if (fingerUpFrames_ == 0 && DoOverlaySteps()) return;
  // This screen's steps, in table order.
  std::vector<const Step*> steps;
  for (const Step& step : Table())
    if (step.screen == screen && step.screen != kOverAnyScreen) steps.push_back(&step);
  if (steps.empty() || fingerUpFrames_ > 0) return;
  if (next_ >= steps.size()) {
    // The steps did not lead away (a refused start, a tap during a move): once more, after a while.
    if (now - screenTime_ < kRetrySeconds) return;
    next_ = 0;
    stepTime_ = screenTime_ = now;
  }
  const Step& step = *steps[next_];
  if (now - stepTime_ < step.afterSeconds) return;
  Do(step);
  ++next_;
  stepTime_ = now;
}

bool MenuAutoplay::DoOverlaySteps() {
  for (const Step& step : Table()) {
    if (step.screen != kOverAnyScreen) continue;
    if (!engine_.world().Find(step.target)) {
      overlaySince_ = -1;
      continue;
    }
    if (overlaySince_ < 0) overlaySince_ = realTime_;
    if (realTime_ - overlaySince_ < step.afterSeconds) return true;
    overlaySince_ = -1;
    Do(step);
    return true;
  }
  return false;
}

void MenuAutoplay::Do(const Step& step) {
  InputSystem& input = engine_.System<InputSystem>();
  switch (step.kind) {
    case Step::Kind::Tap:
      if (!TapFirstActive(step.target)) Log::Info("autoplay menus: nothing to touch of " + step.target);
      break;
    case Step::Kind::Type:
      input.QueueEvent(InputEvent::KeyboardText(step.target));
      input.QueueEvent(InputEvent::KeyboardDone());
      break;
    case Step::Kind::Back:
      input.QueueEvent(InputEvent::KeyDown(Key::Escape));
      input.QueueEvent(InputEvent::KeyUp(Key::Escape));
      break;
  }
}

bool MenuAutoplay::TapFirstActive(const std::string& names) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  std::istringstream list(names);
  std::string name;
  while (std::getline(list, name, '|')) {
    GameObject* object = engine_.world().Find(name);
    if (!object) continue;
    const Vector3 at = cam->WorldToScreenPoint(object->transform().position());
    fingerAt_ = {at.x, at.y};
    engine_.System<InputSystem>().QueueEvent(InputEvent::FingerDown(kFinger, fingerAt_));
    fingerUpFrames_ = 2;
    return true;
  }
  return false;
}

}  // namespace snail
