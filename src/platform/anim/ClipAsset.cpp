// Checking and looking up a clip asset's frames and sequences.
#include "platform/anim/ClipAsset.h"

#include <stdexcept>

namespace snail {

ClipAsset::ClipAsset(std::string name, float framesPerSecond, std::vector<PicturePtr> frames,
                     std::vector<ClipSequence> sequences)
    : name_(std::move(name)),
      framesPerSecond_(framesPerSecond),
      frames_(std::move(frames)),
      sequences_(std::move(sequences)) {
  // Reads name_, because the parameter has been moved from.
  const std::string what = "Clip asset \"" + name_ + "\": ";
  if (frames_.empty()) throw std::invalid_argument(what + "no frames");
  // Written as a negation so that NaN is refused too; Clip::Advance divides by this rate.
  if (!(framesPerSecond_ > 0)) throw std::invalid_argument(what + "frame rate must be positive");
  // With 10 frames, 3 to 10 passes, while 0 to 5, 6 to 5 and 8 to 11 throw.
  for (const ClipSequence& s : sequences_)
    if (s.startFrame < 1 || s.endFrame < s.startFrame || s.endFrame > frameCount())
      throw std::invalid_argument(what + "sequence \"" + s.name + "\" runs from " + std::to_string(s.startFrame) +
                                  " to " + std::to_string(s.endFrame) + " of " + std::to_string(frameCount()) +
                                  " frames");
  // defaultSequence() dereferences the lookup unchecked and relies on this entry; frames_ is known
  // not to be empty here, so 1 to frameCount() is a valid range.
  if (!FindSequence(kDefaultSequence)) sequences_.push_back({std::string(kDefaultSequence), 1, frameCount()});
}

std::shared_ptr<const ClipAsset> ClipAsset::Blank(std::string name, float framesPerSecond, FrameNumber frameCount,
                                                  std::vector<ClipSequence> sequences) {
  // Each frame starts as a null picture; a frameCount of 0 makes the constructor throw.
  return std::make_shared<const ClipAsset>(std::move(name), framesPerSecond, std::vector<PicturePtr>(frameCount),
                                           std::move(sequences));
}

const Picture* ClipAsset::picture(FrameNumber frame) const {
  // Must come before the subtraction: frame is unsigned, so 0 - 1 would wrap to a huge index.
  // Frame 1 reads frames_[0].
  if (frame < 1 || frame > frameCount()) return nullptr;
  return frames_[frame - 1].get();
}

const ClipSequence* ClipAsset::FindSequence(std::string_view name) const {
  // Among duplicate names the first wins. The pointer leads into sequences_ and lasts as long as
  // the asset.
  for (const ClipSequence& s : sequences_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace snail
