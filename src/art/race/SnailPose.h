// How the snail looks in one frame of its clip: the numbers the drawings read.
#pragma once

#include "art/race/RaceArt.h"

namespace snail::RaceArt {

struct SnailPose {
  float stretchX = 1;  // body squash and stretch
  float stretchY = 1;
  float bob = 0;          // vertical offset of the body, units
  float headTilt = 0;     // degrees, back (positive) or forward
  float hidden = 0;       // 0 out, 1 fully inside the shell
  float shellWobble = 0;  // degrees
  float eyesWide = 0;     // 0 normal, 1 wide open
  float blink = 0;        // 0 open, 1 shut
  float shake = 0;        // sideways jitter, units
  float cloud = -1;       // fart puff phase 0 … 1, or −1 for none
  float spray = -1;       // sneeze spray phase 0 … 1, or −1 for none
  float glow = 0;         // charging glow 0 … 1
  float dash = 0;         // break lines 0 … 1
};

// The pose of frame `frame` (1 … kSnailFrameCount).
SnailPose PoseAt(FrameNumber frame);

}  // namespace snail::RaceArt
