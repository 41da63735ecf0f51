// A whole engine for tests and benchmarks: seeded random, fixed clock, a temporary data
// directory, a log capture, and stepping by frames or until a condition holds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace snail {
class GameLaunch;
}

namespace snail::test {

struct HeadlessGameOptions {
  std::uint32_t seed = 12345;
  bool devHost = false;
  // Registers a table of screens (the game's own: RegisterScreens), or none.
  std::function<void(ScreenManager&)> registerScreens = nullptr;
  bool echoLog = false;
  // Seconds each frame covers (the game's target rate unless a test runs it slower or faster).
  float frameTime = HeadlessDriver::kFrameTime;
};

class HeadlessGame {
 public:
  explicit HeadlessGame(const HeadlessGameOptions& options = {});
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  Engine& engine();
  World& world() { return engine().world(); }
  ScreenManager& screens() { return engine().screens(); }
  LogCapture& log() { return *log_; }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  // Runs frames of the options' frame time (1/60 s unless set).
  void Step(int frames = 1) { driver_->Step(frames); }
  // Steps until the condition holds (checked before each frame); false if it did not within
  // maxFrames.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 60 * 120);
  // A screen made of a builder, registered under `number` and loaded at once.
  void LoadBuiltScreen(int number, std::function<void()> builder);

 private:
  TempDir dataDir_;
  std::unique_ptr<GameLaunch> launch_;
  std::unique_ptr<HeadlessDriver> driver_;
  std::unique_ptr<LogCapture> log_;
};

}  // namespace snail::test
