// Moves every enabled clip on by the frame's elapsed time early in each engine frame.
#pragma once

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

// Made by the first clip's Awake. The clips are the DrawableRegistry's enabled ones, so a clip
// that is switched off or on an inactive object stands still.
class ClipPlayer final : public EngineSystem {
 public:
  explicit ClipPlayer(Engine& engine) : engine_(engine) {}

  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::AdvanceClips, [this] { AdvanceClips(); });
    phases.On(FramePhase::Draw, [this] { MarkShown(); });
  }
  void AdvanceClips();
  void MarkShown();

 private:
  Engine& engine_;
};

}  // namespace snail
