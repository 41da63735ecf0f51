// A whole engine for tests and benchmarks.
#include "support/HeadlessGame.h"

#include "screens/GameStatics.h"

namespace snail::test {

HeadlessGame::HeadlessGame(const HeadlessGameOptions& options) {
  // Each test's game starts as a fresh program would, whatever the tests before it left behind.
  ResetGameStatics();
  EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.dataDir = dataDir_.path();
  engineOptions.devHost = options.devHost;
  engineOptions.echoLog = options.echoLog;
  engine_ = std::make_unique<Engine>(engineOptions);
  driver_ = std::make_unique<HeadlessDriver>(*engine_, options.frameTime);
  log_ = std::make_unique<LogCapture>(engine_->log());
  if (options.registerScreens) options.registerScreens(engine_->screens());
}

bool HeadlessGame::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

void HeadlessGame::LoadBuiltScreen(int number, std::function<void()> builder) {
  if (!screens().HasScreen(number)) screens().Register(number, "Test" + std::to_string(number), std::move(builder));
  screens().LoadNow(number);
}

}  // namespace snail::test
