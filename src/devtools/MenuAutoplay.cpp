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
#include "tutorial/AnimManager.h"
#include "tutorial/LoopInfoList.h"

namespace snail {

namespace {
constexpr int kFinger = 9;  // a finger of its own, so a person's touches do not get mixed in
// Seconds between the tutorial's touches: a person looks at the picture before the next one.
constexpr double kTutorialPause = 0.35;
}  // namespace

const std::vector<MenuAutoplay::Step>& MenuAutoplay::Table() {
  using K = Step::Kind;
  static const std::vector<Step> table = {
      // The splash screen moves on by itself; the race and the win screen too.
      {kHomeScreen, K::Tap, "Button1P|PlayButton", 1.0f},
      {kTutorialScreen, K::PlayTutorial, "", 1.0f},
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
    playingTutorial_ = holding_ = false;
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
  if (playingTutorial_) {
    PlayTutorialFrame();
    return;
  }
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
    case Step::Kind::PlayTutorial:
      playingTutorial_ = FindObjectOfType<AnimManager>() != nullptr;
      if (!playingTutorial_) Log::Info("autoplay menus: no tutorial to play on this screen");
      break;
  }
}

void MenuAutoplay::FingerDown(Vector2 at, int upAfterFrames) {
  fingerAt_ = at;
  engine_.System<InputSystem>().QueueEvent(InputEvent::FingerDown(kFinger, fingerAt_));
  fingerUpFrames_ = upAfterFrames;
}

void MenuAutoplay::PlayTutorialFrame() {
  AnimManager* script = FindObjectOfType<AnimManager>();
  GameObject* button = engine_.world().Find("TutorialButton");
  GameObject* interfaceObject = engine_.world().Find("InterfaceCamera");
  Camera* interfaceCamera = interfaceObject ? interfaceObject->GetComponent<Camera>() : nullptr;
  if (!script || !button || !interfaceCamera || !script->InLoop() || fingerUpFrames_ > 0) return;
  const double now = engine_.clock().time;
  const LoopInfo& loop = LoopInfoList::MyLoopInfoList()[static_cast<std::size_t>(script->CurrentLoopNumber)];
  const Vector2 buttonAt = interfaceCamera->WorldToScreenPoint(button->transform().position()).xy();
  using C = LoopInfo::ConditionType;
  // A held finger lifts once the charge is in.
  if (holding_ && (loop.MyCondition != C::charged || script->isCharged)) {
    engine_.System<InputSystem>().QueueEvent(InputEvent::FingerUp(kFinger, fingerAt_));
    holding_ = false;
    nextTouch_ = now + kTutorialPause;
    return;
  }
  if (holding_ || now < nextTouch_) return;
  const std::uint32_t frame = script->CurrentFrameNumber;
  switch (loop.MyCondition) {
    case C::specificClick:
      // Well inside the window, as a person taps once the knob is on green.
      if (frame < loop.SpecificClickStart + 1 || frame + 1 > loop.SpecificClickEnd) return;
      FingerDown(buttonAt, 2);
      break;
    case C::click:
      // Once the picture stands still on the loop's frame, waiting for the tap.
      if (frame < loop.LoopStart) return;
      FingerDown(buttonAt, 2);
      break;
    case C::charged:
      FingerDown(buttonAt, 0);
      holding_ = true;
      return;
    case C::hidden:
      return;  // hands off until the snail hides
    case C::touchArea: {
      GameObject* bonus = engine_.world().Find(script->CurrentLoopNumber == 22 ? "Bonus0" : "Bonus1");
      Camera* cam = Camera::main();
      if (!bonus || !cam) return;
      FingerDown(cam->WorldToScreenPoint(bonus->transform().position()).xy(), 2);
      break;
    }
  }
  nextTouch_ = now + kTutorialPause;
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
