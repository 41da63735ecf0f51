// The persistent data directory: where the settings, the user file and the device identifier live.
#pragma once

#include <filesystem>

namespace snail {

class Engine;

class DataDirectory {
 public:
  // The engine's data directory, created (with its parents) when it does not exist yet. An engine
  // made without one uses "snailrace-data" in the working directory.
  static std::filesystem::path Of(Engine& engine);
  // The same for the running engine.
  static std::filesystem::path Current();
};

}  // namespace snail
