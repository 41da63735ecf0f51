// Runs the game as the command line asks.
#include "app/App.h"

#include <cstdio>

#include "app/LocalScoreServer.h"
#include "layouts/ScreenTable.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"

namespace snail {

int RunGame(const CommandLine& cl) {
  EngineOptions options;
  options.seed = cl.seed;
  options.dataDir = cl.dataDir;
  // The game's own score server, when none is configured. Declared before the engine so that the
  // engine's open connections to it are closed before it is stopped (it waits for idle ones).
  std::unique_ptr<LocalScoreServer> localScoreServer;
  Engine engine(options);
  RegisterScreens(engine.screens());
  if (!engine.screens().HasScreen(cl.screen)) {
    std::fprintf(stderr, "snailrace: there is no screen %d\n", cl.screen);
    return 2;
  }
  if (!cl.headless || cl.localScoreServer) localScoreServer = LocalScoreServer::StartForGame(engine);
  std::int64_t maxFrames = cl.frames;
  if (!cl.headless) {
    Log::Info("No window backend in this build: running headless");
    if (maxFrames == 0) maxFrames = 600;
  }
  engine.screens().LoadNow(cl.screen);
  HeadlessDriver driver(engine);
  std::int64_t frames = driver.Run(maxFrames);
  Log::Info("snailrace: ran " + std::to_string(frames) + " frames, ending on screen " +
            std::to_string(engine.screens().activeScreenNumber()) + " (" + engine.screens().activeScreenName() + ")");
  return 0;
}

}  // namespace snail
