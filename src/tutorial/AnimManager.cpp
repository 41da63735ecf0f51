// The tutorial's script, driven by the loop table.
#include "tutorial/AnimManager.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "common/ScreenNumber.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "tutorial/LoopInfoList.h"
#include "tutorial/TutorialCamController.h"

namespace snail {

namespace {
// Runs the tutorial as a table of loops over one clip. Update repeats the current loop's stretch
// by jumping back at its end, while the AnimateLoop routine waits for the loop's condition and
// calls NextLoop to move on. The Get methods only record what the player did, in flags that the
// routine waits for. SpecialSequences, called from Update, moves the camera at certain loops and
// starts the ending, which leads to the home screen. CurrentLoopNumber ties these together: once
// it reaches the table's size, the repeating and the waiting both stop.
int LoopCount() { return static_cast<int>(LoopInfoList::MyLoopInfoList().size()); }
// The index is not checked here, so callers make sure of InLoop() first.
const LoopInfo& LoopAt(int number) { return LoopInfoList::MyLoopInfoList()[static_cast<std::size_t>(number)]; }
}  // namespace

void AnimManager::Start() {
  if (DebugMode && debugText) debugText->SetColor(Color::Black());
  MyAnim = GetComponent<Clip>();
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(MusicPlayer::MusicTrack::Running);
  if (MyAnim) MyAnim->Play();
  StartCoroutine(AnimateLoop());
}

void AnimManager::Update() {
  // Must come first: the jump back and the ending check below both go by the frame number it sets.
  CorrectLastFrame();
  if (DebugMode && debugText) debugText->SetText(std::to_string(CurrentFrameNumber));
  // Past the last loop there is no loop to hold: the clip plays on to its end.
  if (InLoop() && MyAnim) {
    const LoopInfo& loop = LoopAt(CurrentLoopNumber);
    // At or after, not equal: a slow frame can carry the clip past LoopEnd without ever showing
    // it.
    if (CurrentFrameNumber >= loop.LoopEnd) {
      MyAnim->GotoAndPlay(loop.LoopStart);
      if (logFrames) Log::Debug("starting again from frame " + std::to_string(loop.LoopStart));
    }
  }
  SpecialSequences();
}

void AnimManager::CorrectLastFrame() {
  const std::uint32_t frame = MyAnim ? MyAnim->currentFrame() : LastKnownFrameNumber;
  if (frame > kLastValidFrame) {
    CurrentFrameNumber = LastKnownFrameNumber;
  } else {
    CurrentFrameNumber = LastKnownFrameNumber = frame;
  }
}

bool AnimManager::InLoop() const { return CurrentLoopNumber >= 0 && CurrentLoopNumber < LoopCount(); }

void AnimManager::GetPulse() {
  isClicked = true;
  // The frame is kept with the tap because AnimateLoop may wake later, when the clip has moved on;
  // the tap is judged by where the clip stood at the last Update before it.
  pulseFrame = CurrentFrameNumber;
}

void AnimManager::GetCharge(bool isFullyCharged) {
  if (!isFullyCharged) return;
  isCharged = true;
  // The receiver logs the full charge itself; this is the same event again.
  Log::Debug("got charged");
}

void AnimManager::GetHide(bool isHiding) {
  isHidden = isHiding;
  // Every release of the button says false: detail, not an event.
  Log::Debug(std::string("isHiding is ") + (isHiding ? "True" : "False"));
}

void AnimManager::GetBonus() { gotBonus = true; }

Routine AnimManager::AnimateLoop() {
  using C = LoopInfo::ConditionType;
  while (InLoop()) {
    const LoopInfo& loop = LoopAt(CurrentLoopNumber);
    switch (loop.MyCondition) {
      case C::click:
        co_await wait::until([this] { return isClicked; });
        NextLoop();
        break;
      case C::specificClick:
        co_await wait::until([this] { return isClicked; });
        // Both ends count: with a window of 100 to 120, a tap at 120 passes and one at 121 is a
        // miss.
        if (loop.SpecificClickStart <= pulseFrame && pulseFrame <= loop.SpecificClickEnd) {
          NextLoop();
        } else {
          isClicked = false;  // spent without effect; the loop goes on waiting
          ++MissCount;
        }
        break;
      case C::charged:
        co_await wait::until([this] { return isCharged; });
        NextLoop();
        break;
      case C::hidden:
        co_await wait::until([this] { return isHidden; });
        NextLoop();
        break;
      case C::touchArea:
        co_await wait::until([this] { return gotBonus; });
        NextLoop();
        break;
    }
    // At least one frame passes between two loops, so conditions that are already met cannot run
    // through several loops at once.
    co_await wait::frame();
  }
}

// Clears the tap and the bonus, so one given during the old loop does not also pass the next. The
// charged and hidden flags are left as they are.
void AnimManager::NextLoop() {
  gotBonus = false;
  isClicked = false;
  Log::Info("passed condition " + std::to_string(CurrentLoopNumber));
  ++CurrentLoopNumber;
  // After the last loop there is no next stretch to start: the clip plays on into the ending.
  if (!InLoop()) return;
  const std::uint32_t from = LoopAt(CurrentLoopNumber).StartAnimFrom;
  if (MyAnim) MyAnim->GotoAndPlay(from);
  if (logFrames) Log::Debug("playing animation from frame " + std::to_string(from));
}

void AnimManager::SpecialSequences() {
  Camera* cam = Camera::main();
  if (cam) {
    GameObject& camera = cam->gameObject();
    const float x = camera.transform().position().x;
    // Each move's target lies beyond its own threshold (1600 against 800), so a camera that has
    // arrived is not sent off again while the same loop lasts. nowLerping covers the time on the
    // way.
    if (CurrentLoopNumber == 5 && !nowLerping && x < 800) {
      DoLerp(camera, 1600);
    } else if (CurrentLoopNumber == 11 && !nowLerping && x < 1620) {
      DoLerp(camera, 2500);
    } else if (CurrentLoopNumber == 18 && !nowLerping && x < 2520) {
      DoLerp(camera, 3000);
    }
  }
  // Three neighbouring frames are accepted, so the ending still starts if the clip skips one of
  // them; EndSequenceStarted keeps the others from starting it again.
  const bool endingFrame =
      std::find(std::begin(kEndingFrames), std::end(kEndingFrames), CurrentFrameNumber) != std::end(kEndingFrames);
  if (endingFrame && !EndSequenceStarted) EndSequence();
}

void AnimManager::DoLerp(GameObject& LerpingObject, float TargetX) {
  // Set before the routine starts, so the next SpecialSequences does not begin a second camera
  // move. DoLerp itself does not test the flag, and the finish line's slide starts even during a
  // camera move.
  nowLerping = true;
  const Vector3 from = LerpingObject.transform().position();
  StartCoroutine(LerpObject(&LerpingObject, from, {TargetX, from.y, 0}, kLerpTime));
}

Routine AnimManager::LerpObject(Ref<GameObject> LerpingObject, Vector3 origPosition, Vector3 targetPosition,
                                float lerpTime) {
  float elapsed = 0;
  while (elapsed < lerpTime) {
    // The object may be gone after a frame's wait; leaving the loop, not the routine, still lets
    // the flag be cleared.
    if (!LerpingObject) break;
    LerpingObject->transform().SetPosition(Vector3::Lerp(origPosition, targetPosition, elapsed / lerpTime));
    co_await wait::frame();
    elapsed += Time::deltaTime();
  }
  // One flag for every move: whichever ends first clears it.
  nowLerping = false;
}

void AnimManager::EndSequence() {
  Log::Info("commencing ending sequence");
  EndSequenceStarted = true;
  FinishLineAnimation();
  StartCoroutine(VictoryShot());
  // Marked as the ending begins, so the tutorial counts as passed even if the player leaves before
  // the home screen loads.
  PrefsManager::SetTutorialPassed(true);
}

void AnimManager::FinishLineAnimation() {
  if (!FinishLine) return;
  // The slide goes towards smaller x: a finish line at 3000 would head for 2690.
  DoLerp(*FinishLine, FinishLine->transform().position().x - kFinishLineSlide);
}

// The home screen comes after two waits of 1.3, so 2.6 seconds of game time, and also when no
// camera controller is found for the shot between them.
Routine AnimManager::VictoryShot() {
  co_await wait::seconds(kVictoryWait);
  if (auto* cam = FindObjectOfType<TutorialCamController>()) cam->victoryShot();
  co_await wait::seconds(kVictoryWait);
  Screens::Load(kHomeScreen);
}

}  // namespace snail
