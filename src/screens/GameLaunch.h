// How every program starts a game (the window and its headless run, the page, the tests' headless
// game, the icons tool): each says what differs, and the launch does the rest in one order.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/ScreenNumber.h"
#include "devtools/AutoplayDemo.h"
#include "platform/core/Engine.h"

namespace snail {

// The ad settings of the data directory, with any of these over them.
struct AdChoice {
  std::optional<std::string> service;  // "house" or "none"
  std::optional<std::string> gameId;
  std::optional<bool> testMode;
};

struct LaunchOptions {
  EngineOptions engine;
  // Installs the platform's HTTP and WebSocket clients; empty: the engine's offline ones.
  std::function<void(Engine&)> transports;
  // The table of screens (the game's: RegisterScreens); empty: none.
  std::function<void(ScreenManager&)> screens;
  std::optional<AdChoice> ads;  // empty: no ad service
  // The computer plays, race after race; empty: people play.
  std::optional<AutoplayDemo::Options> autoplay;
};

struct FirstScreen {
  int number = kSplashScreen;
  int players = 1;  // people in a race started on the race screen: 1 against the computer, or 2
  bool showAd = false;
};

class GameLaunch {
 public:
  // A fresh program's statics, then the engine with its transports, screens, ads and autoplay.
  explicit GameLaunch(const LaunchOptions& options);
  GameLaunch(const GameLaunch&) = delete;
  GameLaunch& operator=(const GameLaunch&) = delete;

  Engine& engine() { return *engine_; }
  const Engine& engine() const { return *engine_; }

  // Once the backend is in place, the first screen with what it needs, loaded at once: the
  // first-run volumes (the splash screen writes them on its first frame, any other first screen
  // here, so a fresh install has sound there too), a race's or the win screen's profiles from the
  // user file; then an ad over it, if asked for.
  void Start(const FirstScreen& first);

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace snail
