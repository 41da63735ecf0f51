// Advancing a keyframed move and applying it to the object and its camera.
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace snail {

void Animator::SetClip(KeyframeClipPtr clip) {
  clip_ = std::move(clip);
  time_ = 0;
}

Animator::State Animator::currentState() const {
  if (!clip_) return {{}, 0, 0};
  if (clip_->length <= 0) return {clip_->name, 1, 0};
  double normalized = time_ / clip_->length;
  // Frame times do not add up exactly (60 frames of 1/60 s are not quite 1 s in floats); a play
  // that ends within rounding of a whole number of lengths counts as having reached it.
  double whole = std::round(normalized);
  if (std::abs(normalized - whole) < 1e-6) normalized = whole;
  return {clip_->name, static_cast<float>(normalized), clip_->length};
}

void Animator::Update() {
  if (!clip_) return;
  time_ += Time::deltaTime();
  Apply();
}

void Animator::Apply() {
  // A looping clip repeats its pose; the reported time keeps growing.
  double t = time_;
  if (clip_->loop && clip_->length > 0) t = std::fmod(time_, static_cast<double>(clip_->length));
  if (!clip_->localPosition.empty()) transform().SetLocalPosition(clip_->PositionAt(static_cast<float>(t)));
  if (!clip_->orthographicSize.empty()) {
    if (!camera_) camera_ = GetComponentInParent<Camera>();
    if (camera_) camera_->SetOrthographicSize(clip_->OrthographicSizeAt(static_cast<float>(t)));
  }
}

}  // namespace snail
