// The trials of what a player's game keeps.
#include "trial/GameTrials.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "online/OnlineHighscoreManager.h"
#include "online/ScoreOutbox.h"
#include "online/ScoreServerSettings.h"
#include "platform/backend/curl/CurlTransport.h"
#include "platform/core/Engine.h"
#include "trial/FaultyServer.h"

namespace snail::trial {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSecret = "S3cret-of-22-chars-xyz";

// A failure to remove the old directory is dropped through `ec`, but `create_directories` throws,
// so a trial does not go on without its directory.
void Fresh(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
}

// A game with its score client, pointed at the server's "/outbox/".
struct ClientGame {
  ClientGame(const fs::path& dir, FaultyServer& server) : engine(EngineOptions{.dataDir = dir, .echoLog = false}) {
    // The transport and the server settings go in before `LoadNow`, because loading screen 1
    // creates the manager that uses them.
    net::InstallCurlHttpClient(engine, {.connectSeconds = 1, .totalSeconds = 2});
    engine.System<ScoreServerSettings>().Use(server.Url("/outbox/"), kSecret);
    engine.screens().Register(1, "Online", [] { CreateGameObject("Online").AddComponent<OnlineHighscoreManager>(); });
    engine.screens().LoadNow(1);
  }
  // The statics outlive the engine, and a later round builds another game in this process. The
  // body runs before `engine` is destroyed, so the reset happens while the engine still exists.
  ~ClientGame() { OnlineHighscoreManager::ResetStatics(); }
  // Frames of 1/60 s until `done` or `seconds` of game time passed, with a short pause between
  // them for the socket; whether `done` came.
  template <typename Done>
  bool RunUntil(Done done, double seconds) {
    // 20 s of game time is 1200 frames, yet the pauses add up to only about 0.36 s of real time.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      engine.Tick(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Asked once more because the last tick may have brought it about.
    return done();
  }
  Engine engine;
};

bool Received(FaultyServer& server, const std::string& key, const std::string& score) {
  // The closing "&" ends the score, so 100 does not match a request carrying 1000; the "&" after
  // the key likewise keeps P1 apart from P10.
  const std::string wanted = "name=" + key + "&score=" + score + "&";
  for (const std::string& target : server.OutboxReceived())
    if (target.find(wanted) != std::string::npos) return true;
  return false;
}

}  // namespace

TrialRow ScoresKeptUntilTheServerIsUp(const fs::path& work, int rounds) {
  TrialRow row;
  row.trial = "a win while the server is down, then up";
  FaultyServer server;
  int sentWhileRunning = 0, sentAtNextStart = 0;
  for (int round = 0; round < rounds; ++round) {
    const fs::path dir = work / ("outbox-" + std::to_string(round));
    Fresh(dir);
    server.outboxUp = false;
    // One server serves all rounds, so each has its own name and score (P0 with 1000, P1 with
    // 1001) and an earlier delivery cannot pass for this one.
    const std::string name = "P" + std::to_string(round);
    const double score = 1000 + round;
    std::string key;
    const bool whileRunning = round % 2 == 0;
    // Captures `key` by reference, as it is filled in only once a game runs. Delivery needs both
    // halves: the server has the score and the outbox has let it go.
    const auto delivered = [&] {
      return Received(server, key, OnlineHighscoreManager::ScoreText(score)) && ScoreOutbox::Entries().empty();
    };
    {
      ClientGame game(dir, server);
      // The condition never holds, so this runs all six frames before the win.
      game.RunUntil([] { return false; }, 0.1);
      OnlineHighscoreManager::AddNewHighscore(name, score);
      // Built while the game lives, since its destructor resets the manager's statics. "%7c" is an
      // encoded "|", written as it stands in the request target.
      key = OnlineHighscoreManager::DeviceID + "%7c" + name;
      if (!game.RunUntil([&] { return !ScoreOutbox::Entries().empty(); }, 10)) {
        ++row.failures;
        row.problem = "a failed upload was not kept";
        // Leaves the round before the checks below, so it counts as a failure and not also as a
        // loss.
        continue;
      }
      if (whileRunning) {
        server.outboxUp = true;
        if (game.RunUntil(delivered, 20)) ++sentWhileRunning;
      }
    }
    if (!whileRunning) {
      server.outboxUp = true;
      // The first game is gone and `dir` was not cleared, so the score can only come from what was
      // kept on disk.
      ClientGame game(dir, server);
      if (game.RunUntil(delivered, 5)) ++sentAtNextStart;
    }
    if (!Received(server, key, OnlineHighscoreManager::ScoreText(score))) {
      ++row.lost;
    } else if (fs::exists(dir.string() + ScoreOutbox::kFileName)) {
      ++row.failures;
      row.problem = "a score the server holds is still kept";
    }
  }
  row.tried = std::to_string(rounds) + " wins";
  row.note = std::to_string(sentWhileRunning) + " sent while the game ran, " + std::to_string(sentAtNextStart) +
             " at the next start";
  if (row.problem.empty() && row.lost > 0) row.problem = "scores never reached the server";
  return row;
}

TrialRow ReplayAcrossAnAd(const fs::path& work, const std::string& game, int rounds) {
  TrialRow row;
  row.trial = "a replay across an ad";
  const fs::path dir = work / "replay";
  for (int round = 0; round < rounds; ++round) {
    Fresh(dir);
    // The close button comes 3 s after the ad; the steps come later by a varying margin.
    const double close = 3.5 + 0.75 * round;
    const fs::path replay = dir / "ad.replay";
    // The temporary stream closes at the end of this statement, so the replay is fully written
    // before the game starts.
    std::ofstream(replay) << "seed 1\nat " << close << " tap AdCloseButton\nat " << close + 1 << " back\n";
    const std::string command = "'" + game + "' --headless --screen 3 --show-ad --replay '" + replay.string() +
                                "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    // Reads to the end of the output before `pclose`, so the game never blocks on a full pipe. If
    // `popen` failed, the loop is skipped and the status of -1 fails the round.
    for (std::size_t n; out && (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    const int status = out ? ::pclose(out) : -1;
    const std::size_t closed = text.find("Ad closed: placement");
    // Searches from the ad's closing onwards, so a home screen shown earlier does not count.
    const bool home = closed != std::string::npos && text.find("screen 1 Home", closed) != std::string::npos;
    if (status != 0 || !home) {
      ++row.failures;
      row.problem =
          status != 0 ? "the game exited " + std::to_string(status) : "the ad stayed, or home was not reached";
    }
  }
  row.tried = std::to_string(rounds) + " replays";
  row.note = "the ad closed by its button, then back to the home screen";
  return row;
}

}  // namespace snail::trial
