// A whole engine for tests and benchmarks.
#include "support/HeadlessGame.h"

#include "screens/GameLaunch.h"

namespace snail::test {

namespace {
// Each test's game starts as a fresh program would, whatever the tests before it left behind: no
// transports (a test installs its fake one), no ads, and the first screen is the test's to load.
LaunchOptions Launch(const HeadlessGameOptions& options, const std::filesystem::path& dataDir) {
  LaunchOptions launch;
  launch.engine.seed = options.seed;
  launch.engine.dataDir = dataDir;
  launch.engine.devHost = options.devHost;
  launch.engine.echoLog = options.echoLog;
  launch.screens = options.registerScreens;
  return launch;
}
}  // namespace

HeadlessGame::HeadlessGame(const HeadlessGameOptions& options)
    : launch_(std::make_unique<GameLaunch>(Launch(options, dataDir_.path()))),
      driver_(std::make_unique<HeadlessDriver>(engine(), options.frameTime)),
      log_(std::make_unique<LogCapture>(engine().log())) {}

HeadlessGame::~HeadlessGame() = default;

Engine& HeadlessGame::engine() { return launch_->engine(); }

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
