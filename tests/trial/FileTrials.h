// The trials of the files in the data directory: every kind of damage to a small user file, kills
// in the middle of saves, and two copies of the game saving at once.
#pragma once

#include <filesystem>
#include <vector>

#include "trial/TrialRow.h"

namespace snail::trial {

// Every truncation, bit flip, int32 extreme and 2^31 string length of a five-profile file, random
// smashes and 1 MB of junk, each loaded as the game loads it. A case fails when what was read
// breaks an invariant (a score that is not finite, a colour outside 0 … 7, a name that is not
// UTF-8) and is lost when the file's bytes are kept nowhere. `stride` > 1 tries every stride-th.
TrialRow SweepDamagedFiles(const std::filesystem::path& work, int stride);

// Every single-bit flip of a five-profile file, loaded at a start (no profiles in memory) and
// saved again: each profile not in the saved file is lost unless the original bytes were kept
// beside it as ".bad".
TrialRow BitFlipsLosingProfiles(const std::filesystem::path& work);

// A copy of the game adding profiles and changing a setting in a loop, killed at a random moment,
// `rounds` times: a profile or setting the copy had finished saving must be there afterwards.
// One row for the profiles, one for the settings.
std::vector<TrialRow> KillDuringSaves(const std::filesystem::path& work, int rounds);

// Two copies of the game adding profiles and settings at once, `rounds` times: every save
// succeeds and every profile and setting of both is there afterwards, each profile numbered by
// its position.
TrialRow TwoWriters(const std::filesystem::path& work, int rounds);

// Two copies of the game, with one seed, making profiles at once: each the same typed name and
// generated ones, `rounds` times. Two profiles of one name are a failure, a missing one is lost.
TrialRow TwoCopiesMakingProfiles(const std::filesystem::path& work, int rounds);

}  // namespace snail::trial
