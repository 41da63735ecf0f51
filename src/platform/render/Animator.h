// Plays a keyframed move on its object while enabled, and reports how far through it is.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/KeyframeClip.h"

namespace snail {

class Camera;

// Each frame it is enabled on an active object, it advances by the frame's elapsed time and sets
// its object's local position and the orthographic size of the camera on its object (or else in
// its parents) from the clip's tracks. Switched off, it stops where it is and sets nothing more.
class Animator final : public Behaviour<Animator> {
 public:
  struct State {
    std::string_view name;  // the clip's name
    // Seconds played / the clip's length: 0 at the start, 1 when it has played through once, and
    // on beyond 1 as time goes on (a clip of length 0 reads 1 at once).
    float normalizedTime;
    float length;  // seconds
  };

  Animator() = default;
  explicit Animator(KeyframeClipPtr clip) : clip_(std::move(clip)) {}

  const KeyframeClipPtr& clip() const { return clip_; }
  // Starts the clip from its beginning.
  void SetClip(KeyframeClipPtr clip);
  // Starts the current clip again from its beginning.
  void Replay() { time_ = 0; }

  State currentState() const;
  // Seconds played.
  float time() const { return static_cast<float>(time_); }

  void Update() override;

 private:
  void Apply();

  KeyframeClipPtr clip_;
  double time_ = 0;
  Ref<Camera> camera_;
};

}  // namespace snail
