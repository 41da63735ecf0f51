// The falcon: at random times during the race it flies over both snails, then dives at the leading
// one that is neither hidden nor invisible and throws it back.
#pragma once

#include <array>
#include <functional>

#include "platform/anim/ClipAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class Clip;
class SnailController;

class FalController : public Behaviour<FalController> {
 public:
  // Frames of the falcon's clip: the fly-over ends (and pauses) on the first, the dive hits on the
  // second.
  static constexpr FrameNumber kFlyOverEndFrame = 50;
  static constexpr FrameNumber kHitFrame = 81;
  // The falcon's scale is the main camera's orthographic size over this.
  static constexpr float kSizeDivisor = 650;
  // Where the dive starts, relative to the victim (world units).
  static constexpr Vector3 kDiveOffset{200, 100, 0};
  // The random part added to the base time between attacks, seconds.
  static constexpr float kExtraTimeMin = 0.5f;
  static constexpr float kExtraTimeMax = 3.5f;
  // The pause between the fly-over and the choice of the victim, seconds.
  static constexpr float kPauseBeforeChoice = 1;

  // Seconds of race time between the starts of two attacks, before the random part.
  float initialCounterTime = 15;
  // Seconds of race time left until the next attack.
  float currentCounterTime = 0;
  Ref<Clip> myClip;  // on the falcon's object
  // Layout: the two racing snails, lane 0 first.
  std::array<Ref<SnailController>, 2> Snails;
  float frequencyRandomizer = 0;  // kept for the layout; nothing reads it
  // While set, the falcon's scale follows the camera's zoom.
  bool isResizing = false;
  // While set, the falcon is kept on the victim (set and cleared within one step of the attack).
  bool isRepositioning = false;
  Ref<SnailController> snailControllerToAttack;
  // Attacks begun on this screen (for the demo's statistics).
  int attacksStarted = 0;
  // In a two-phone race only the host's falcon keeps the time and picks the victim (told to
  // OnVictimChosen: its lane, or -1 for none); the guest's dives when the host says, by DiveAt.
  bool keepsTime = true;
  std::function<void(int lane)> OnVictimChosen;

  void Awake() override;
  void Update() override;

  // Pauses the clip: the race has ended.
  void Stop();
  void InitCounter();
  void InitFalcon();
  void ReSize();
  void RePosition();
  void ThreatSnails(bool isThreatened);
  static bool isExposed(const SnailController& mySnailController);
  // The exposed snail, the leading one when both are (lane 0 on a tie); null when none is.
  SnailController* selectedSnailController() const;
  void FalconAttack(SnailController& SnailtoAttack);
  // The dive at lane `lane`'s snail, from where the fly-over ends.
  void DiveAt(int lane);

  Routine doTheFalcon();
  Routine FalconLeftToRight();
  Routine WaitforFrameAndPushSnailBack(Ref<SnailController> SnailToPush);

 private:
  void PlaceAt(Vector3 position);
};

}  // namespace snail
