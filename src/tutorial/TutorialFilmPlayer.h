// Draws the tutorial clip: every frame it poses the race's own pieces (snails, colour bar, barrier,
// falcon, bonuses, the charge glow) as the film's script says for the clip's current frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace snail {

class Camera;
class Clip;

class TutorialFilmPlayer : public Behaviour<TutorialFilmPlayer> {
 public:
  // --- layout ---
  Ref<Clip> Film;
  Ref<Camera> WorldCamera;
  Ref<Camera> InterfaceCamera;
  // Lane 0 (the player) and lane 1 (the computer): each snail and the clips that play its timeline.
  std::array<Ref<GameObject>, 2> Snails;
  std::array<std::vector<Ref<Clip>>, 2> SnailClips;
  // The colour bar (an interface object over the player's snail) and its knob.
  Ref<GameObject> Bar;
  Ref<GameObject> Knob;
  Ref<GameObject> Barrier;
  Ref<GameObject> Falcon;
  Ref<GameObject> Glow;
  std::array<Ref<GameObject>, 2> Bonuses;

  void LateUpdate() override;

 private:
  void PlaceBar(float shown, float knob);
  // The film's sounds of the frames passed since the last frame (none on a jump back).
  void PlaySounds(std::uint32_t from, std::uint32_t to);
  std::uint32_t lastFrame_ = 0;
};

}  // namespace snail
