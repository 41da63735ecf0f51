// Playback, sequences and colour of an animation clip.
#include "platform/anim/Clip.h"

#include <algorithm>
#include <string>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace snail {

namespace {
// Stands in for a missing asset: one blank frame. Immutable, so sharing it is harmless.
const ClipAssetPtr& NoAsset() {
  static const ClipAssetPtr none = ClipAsset::Blank("", 1, 1);
  return none;
}
// Frame times do not add up exactly in floats; a frame that is due within this is due.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Clip::Clip() : Cloneable(DrawableKind::Clip) { SetAsset(nullptr); }

Clip::Clip(ClipAssetPtr asset) : Cloneable(DrawableKind::Clip) { SetAsset(std::move(asset)); }

void Clip::SetAsset(ClipAssetPtr asset) {
  asset_ = asset ? std::move(asset) : ClipAssetPtr(NoAsset());
  sequence_ = asset_->defaultSequence();
  playing_ = false;
  startSequenceOnPlay_ = false;
  ShowFrame(1);
}

void Clip::Awake() { Engine::Current().System<ClipPlayer>(); }

void Clip::Play() {
  if (startSequenceOnPlay_) {
    startSequenceOnPlay_ = false;
    ShowFrame(sequence_.startFrame);
  }
  if (!playing_) elapsed_ = 0;
  playing_ = true;
}

void Clip::Pause() { playing_ = false; }

void Clip::Stop() {
  playing_ = false;
  startSequenceOnPlay_ = false;
  ShowFrame(sequence_.startFrame);
}

void Clip::GotoAndStop(FrameNumber frame) {
  playing_ = false;
  startSequenceOnPlay_ = false;
  ShowFrame(Clamp(frame));
}

void Clip::GotoAndPlay(FrameNumber frame) {
  playing_ = true;
  startSequenceOnPlay_ = false;
  ShowFrame(Clamp(frame));
}

bool Clip::SetSequence(std::string_view name, SequenceStart start) {
  const ClipSequence* found = asset_->FindSequence(name);
  if (!found) {
    Log::Error("Clip \"" + this->name() + "\": no sequence \"" + std::string(name) + "\" in \"" + asset_->name() +
               "\"");
    return false;
  }
  sequence_ = *found;
  if (start == SequenceStart::Now) {
    GotoAndPlay(sequence_.startFrame);
  } else {
    playing_ = false;
    startSequenceOnPlay_ = true;
  }
  return true;
}

void Clip::SetColor(Color multiplier, Color offset) {
  color_->multiplier = multiplier;
  color_->offset = offset;
}

void Clip::SetOwnColor(Color multiplier, Color offset) {
  color_.Detach();
  SetColor(multiplier, offset);
}

void Clip::Advance(float seconds) {
  // A frame that has not been drawn yet is not left; its time starts when it is shown.
  if (!playing_ || !shown_) return;
  const double frameTime = 1.0 / asset_->framesPerSecond();
  elapsed_ += seconds;
  if (elapsed_ + kTimeTolerance < frameTime) return;
  // One frame number per engine frame at most; carry over at most one frame's worth of time, so a
  // fast clip plays a frame per engine frame without piling up a debt it would rush through later.
  elapsed_ = std::clamp(elapsed_ - frameTime, 0.0, frameTime);
  StepFrame();
}

void Clip::StepFrame() {
  const FrameNumber start = sequence_.startFrame, end = sequence_.endFrame, last = frameCount();
  FrameNumber next = frame_;
  switch (wrap_) {
    case WrapMode::Loop:
      next = frame_ >= end ? start : frame_ + 1;
      break;
    case WrapMode::Once:
      if (frame_ < end) ++next;
      if (next >= end) playing_ = false;
      break;
    case WrapMode::PlayOn:
      if (frame_ < last) ++next;
      if (next >= last) playing_ = false;
      break;
  }
  if (next != frame_) {
    frame_ = next;
    shown_ = false;
  }
}

void Clip::ShowFrame(FrameNumber frame) {
  frame_ = frame;
  shown_ = false;
  elapsed_ = 0;
}

FrameNumber Clip::Clamp(FrameNumber frame) const { return std::clamp<FrameNumber>(frame, 1, frameCount()); }

}  // namespace snail
