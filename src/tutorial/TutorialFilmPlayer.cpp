// Poses the tutorial film's pieces from its script, once per frame after the script has moved the clip.
#include "tutorial/TutorialFilmPlayer.h"

#include "art/tutorial/TutorialFilm.h"
#include "audio/AudioManager.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace snail {

namespace {
// The bar's knob turns this far over the whole swing (degrees), as the race's bar does.
constexpr float kKnobSwingDegrees = 134;
// The bar's centre: the shell's, a little behind the snail's middle (world units).
constexpr float kBarPivotBehind = 17;

void ShowFrame(GameObject* object, FrameNumber frame) {
  if (!object) return;
  for (Clip* clip : object->GetComponentsInChildren<Clip>(true)) clip->GotoAndStop(frame);
}
}  // namespace

void TutorialFilmPlayer::LateUpdate() {
  if (!Film) return;
  const FrameNumber now = Film->currentFrame();
  PlaySounds(lastFrame_, now);
  lastFrame_ = now;
  const TutorialFilm::Pose pose = TutorialFilm::PoseAt(now);
  const float xs[2] = {pose.snailX, pose.opponentX};
  const FrameNumber frames[2] = {pose.snailFrame, pose.opponentFrame};
  for (std::size_t lane = 0; lane < 2; ++lane) {
    if (GameObject* snail = Snails[lane].get()) {
      const Vector3 at = snail->transform().position();
      snail->transform().SetPosition({xs[lane], at.y, at.z});
    }
    for (auto& clip : SnailClips[lane])
      if (clip) clip->GotoAndStop(frames[lane]);
  }
  PlaceBar(pose.barShown, pose.knob);
  if (Barrier) {
    Barrier->SetActive(pose.barrierShown);
    ShowFrame(Barrier.get(), pose.barrierFrame);
  }
  if (Falcon) {
    Falcon->SetActive(pose.falconFrame > 1);
    const Vector3 at = Falcon->transform().position();
    Falcon->transform().SetPosition({pose.snailX + TutorialFilm::kFalconAhead, at.y, at.z});
    ShowFrame(Falcon.get(), pose.falconFrame);
  }
  if (Glow) {
    Glow->SetActive(pose.chargeGlow > 0);
    const Vector3 at = Glow->transform().position();
    Glow->transform().SetPosition({pose.snailX - kBarPivotBehind, at.y, at.z});
    Glow->transform().SetLocalScale({pose.chargeGlow, pose.chargeGlow, 1});
  }
  for (std::size_t i = 0; i < 2; ++i) {
    if (!Bonuses[i]) continue;
    Bonuses[i]->SetActive(pose.bonusShown[i]);
    ShowFrame(Bonuses[i].get(), pose.bonusFrame[i]);
  }
}

void TutorialFilmPlayer::PlaySounds(std::uint32_t from, std::uint32_t to) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio || to <= from) return;
  for (FrameNumber fart : TutorialFilm::kFartFrames)
    if (from < fart && fart <= to) audio->Fart();
}

void TutorialFilmPlayer::PlaceBar(float shown, float knob) {
  if (!Bar) return;
  Bar->SetActive(shown > 0.01f);
  if (shown <= 0.01f || !Snails[0] || !WorldCamera || !InterfaceCamera) return;
  // Over the shell of the player's snail, wherever the camera shows it; it pops in and out.
  Vector3 shell = Snails[0]->transform().position();
  shell.x -= kBarPivotBehind;
  const Vector3 viewport = WorldCamera->WorldToViewportPoint(shell);
  const Vector3 screen = InterfaceCamera->ViewportToScreenPoint({viewport.x, viewport.y, 0});
  Bar->transform().SetPosition(InterfaceCamera->ScreenToWorldPoint({screen.x, screen.y, 0}));
  Bar->transform().SetLocalScale({shown, shown, 1});
  if (Knob) Knob->transform().SetLocalEulerAngles({0, 0, knob * kKnobSwingDegrees});
}

}  // namespace snail
