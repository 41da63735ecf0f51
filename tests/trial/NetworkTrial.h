// The score client against a faulty server: every request ends (with an error where the server
// failed), no answer swells the process, and no frame stalls.
#pragma once

#include <filesystem>
#include <vector>

#include "trial/TrialRow.h"

namespace snail::trial {

struct NetworkTargets {
  // The longest frame allowed while requests are in flight, in the frame thread's CPU time (what
  // the game spends; the wall time of a frame on a loaded machine includes other processes) and,
  // far looser, in wall time (a call that blocks shows there and not in CPU time).
  double maxFrameMilliseconds = 5;
  double maxFrameWallMilliseconds = 50;
  // Whether a slow frame counts as a failure (the sanitizer build's frames say nothing of speed).
  bool holdFrameTarget = true;
  // The transport's limits; a silent or dripping server ends after totalSeconds.
  double connectSeconds = 2;
  double totalSeconds = 3;
  int requestsPerFault = 3;
};

// One row per fault: refused, silent, drip, garbage, truncated, 500, huge (with and without a
// declared length), and a good answer beside them.
std::vector<TrialRow> NetworkFaults(const std::filesystem::path& work, const NetworkTargets& targets);

}  // namespace snail::trial
