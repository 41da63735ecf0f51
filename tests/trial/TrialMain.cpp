// snail-trial: the client's reliability trial. Prints one tab-separated row per trial for
// scripts/trial, which draws the table; exits 1 when a row failed or lost something.
//   snail-trial [--short] [--only files|network|game] [--work DIR]
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "trial/FileTrials.h"
#include "trial/GameTrials.h"
#include "trial/NetworkTrial.h"

namespace {

// The sweep makes thousands of files and tries the game's handling of their contents, not the
// disk, so it runs on tmpfs when there is one; the kills and the two writers need a real disk,
// whose slow flushes give the kills something to land in.
std::filesystem::path WorkDirectory(bool inMemory) {
  std::error_code ec;
  const bool shm = inMemory && std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0;
  const std::filesystem::path base = shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  return base / ("snail-trial-" + std::to_string(::getpid()) + (inMemory ? "-m" : "-d"));
}

}  // namespace

int main(int argc, char** argv) {
  bool isShort = false;
  std::string only;
  std::filesystem::path work = WorkDirectory(false), memoryWork = WorkDirectory(true);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0) {
      isShort = true;
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      only = argv[++i];
    } else if (std::strcmp(argv[i], "--work") == 0 && i + 1 < argc) {
      work = memoryWork = argv[++i];
    } else {
      std::fprintf(stderr, "usage: snail-trial [--short] [--only files|network|game] [--work DIR]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(work);
  std::filesystem::create_directories(memoryWork);
  bool failed = false;
  const auto print = [&failed](const snail::trial::TrialRow& row) {
    snail::trial::Print(row);
    if (row.failures > 0 || row.lost > 0 || !row.problem.empty()) failed = true;
  };
  if (only.empty() || only == "files") {
    print(snail::trial::SweepDamagedFiles(memoryWork, isShort ? 17 : 1));
    for (const auto& row : snail::trial::KillDuringSaves(work, isShort ? 20 : 400)) print(row);
    print(snail::trial::TwoWriters(work, isShort ? 5 : 100));
    print(snail::trial::BitFlipsLosingProfiles(memoryWork));
    print(snail::trial::TwoCopiesMakingProfiles(work, isShort ? 3 : 50));
  }
  if (only.empty() || only == "game") {
    print(snail::trial::ScoresKeptUntilTheServerIsUp(work, isShort ? 2 : 10));
    print(snail::trial::ReplayAcrossAnAd(work, SNAIL_GAME_PATH, isShort ? 2 : 6));
  }
  if (only.empty() || only == "network") {
    snail::trial::NetworkTargets targets;
    if (isShort) {
      targets.holdFrameTarget = false;
      targets.totalSeconds = 1.5;
      targets.requestsPerFault = 1;
    }
    for (const auto& row : snail::trial::NetworkFaults(work, targets)) print(row);
  }
  std::error_code ec;
  if (!failed) {
    std::filesystem::remove_all(work, ec);
    std::filesystem::remove_all(memoryWork, ec);
  } else {
    std::fprintf(stderr, "snail-trial: files kept in %s and %s\n", work.c_str(), memoryWork.c_str());
  }
  return failed ? 1 : 0;
}
