// The trials of what a player's game keeps: scores the server missed, and a replay of a session
// that closed an ad.
#pragma once

#include <filesystem>
#include <string>

#include "trial/TrialRow.h"

namespace snail::trial {

// `rounds` wins uploaded while the score server is down; it comes back while the game still runs
// (even rounds) or only before the next start (odd rounds). A score the server never receives is
// lost, as is one still kept once it has.
TrialRow ScoresKeptUntilTheServerIsUp(const std::filesystem::path& work, int rounds);

// The game (`game`, headless) replaying a session that closed the ad over the versus screen and
// went back home, its steps at `rounds` different times: each must close the ad and reach home.
TrialRow ReplayAcrossAnAd(const std::filesystem::path& work, const std::string& game, int rounds);

}  // namespace snail::trial
