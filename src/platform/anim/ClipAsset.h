// An animation clip's data: numbered frames with a picture each, a frame rate and named sequences.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Picture.h"

namespace snail {

// Frame numbers start at 1 and run to frameCount().
using FrameNumber = std::uint32_t;

// A named stretch of frames, both ends included.
struct ClipSequence {
  std::string name;
  FrameNumber startFrame = 1;
  FrameNumber endFrame = 1;

  bool operator==(const ClipSequence&) const = default;
};

// Shared and immutable once made (hold it as ClipAssetPtr). Every asset has a sequence "Default"
// over all of its frames unless it defines one of that name itself.
class ClipAsset {
 public:
  static constexpr std::string_view kDefaultSequence = "Default";

  // One picture per frame (a null picture is a blank frame). Throws std::invalid_argument when there
  // are no frames, the rate is not positive, or a sequence lies outside the frames or ends before
  // it starts: these are mistakes in the game's own art, caught by its tests.
  ClipAsset(std::string name, float framesPerSecond, std::vector<PicturePtr> frames,
            std::vector<ClipSequence> sequences = {});
  // An asset of blank frames, for clips that only keep time (and for tests).
  static std::shared_ptr<const ClipAsset> Blank(std::string name, float framesPerSecond, FrameNumber frameCount,
                                                std::vector<ClipSequence> sequences = {});

  const std::string& name() const { return name_; }
  float framesPerSecond() const { return framesPerSecond_; }
  FrameNumber frameCount() const { return static_cast<FrameNumber>(frames_.size()); }
  // The picture of a frame, or null for a blank frame or a number outside 1 … frameCount().
  const Picture* picture(FrameNumber frame) const;
  // Every sequence, "Default" included.
  const std::vector<ClipSequence>& sequences() const { return sequences_; }
  // The sequence of that exact name (case and blanks count), or null.
  const ClipSequence* FindSequence(std::string_view name) const;
  const ClipSequence& defaultSequence() const { return *FindSequence(kDefaultSequence); }

 private:
  std::string name_;
  float framesPerSecond_;
  std::vector<PicturePtr> frames_;
  std::vector<ClipSequence> sequences_;
};

using ClipAssetPtr = std::shared_ptr<const ClipAsset>;

}  // namespace snail
