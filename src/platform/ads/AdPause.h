// The game held still under a full-screen ad: its clock stops, its sounds pause, and touches reach
// only the ad's own layer, while the frame loop runs on so the ad itself moves and draws.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace snail {

class AudioSource;
class Engine;
class GameObject;

class AdPause {
 public:
  explicit AdPause(Engine& engine) : engine_(engine) {}
  AdPause(const AdPause&) = delete;
  AdPause& operator=(const AdPause&) = delete;

  // Stops the game's clock, pauses every playing source not under `layer` and gives `layer` the
  // touches (an object with no collider under it takes them all).
  void Begin(Ref<GameObject> layer);
  // Once per frame before the frame's sound goes out: a source the game started meanwhile (the
  // music of a screen that loaded behind the ad) is paused too.
  void Hold();
  // The clock runs again, the touches go back to the game, and the sources paused here play on
  // from where they stood, unless the game has stopped or moved them since.
  void End();
  bool active() const { return active_; }

 private:
  bool UnderLayer(const AudioSource& source) const;

  Engine& engine_;
  bool active_ = false;
  Ref<GameObject> layer_;
  // Each paused source with its revision just after the pause.
  std::vector<std::pair<Ref<AudioSource>, std::uint32_t>> paused_;
};

}  // namespace snail
