// A keyframed move over time, for a camera's opening move: tracks of local position and of
// orthographic size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector.h"

namespace snail {

template <class T>
struct Keyframe {
  float time;  // seconds from the start of the clip
  T value;
};

// Between two keys the value moves linearly, or eased in and out when `eased`; before the first
// key it holds the first value and after the last key the last. An empty track is not animated.
struct KeyframeClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  bool eased = true;
  // The animated object's local position, world units.
  std::vector<Keyframe<Vector3>> localPosition;
  // The orthographic size of the camera on the animated object (or its parents), world units.
  std::vector<Keyframe<float>> orthographicSize;

  Vector3 PositionAt(float seconds) const;
  float OrthographicSizeAt(float seconds) const;
};

using KeyframeClipPtr = std::shared_ptr<const KeyframeClip>;

}  // namespace snail
