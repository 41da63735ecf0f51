// The identifier of this installation: random, made once and kept in the data directory, so the
// score server can tell this device's players from those of others with the same name.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

class DeviceId {
 public:
  static constexpr const char* kFileName = "device_id";

  // 32 lowercase hexadecimal digits read from "device_id" in `dataDir`, made and stored there the
  // first time. A damaged file is moved aside and replaced. When the new identifier cannot be
  // stored (a full or read-only disk) it is still returned, `stored` is set false and one line
  // says so: the session keeps one identifier, and DeviceIdKeeper stores it later.
  static std::string ForDataDir(const std::filesystem::path& dataDir, bool* stored = nullptr);
  // Writes `id` to "device_id" in `dataDir`, creating the directory; quiet, false on failure.
  static bool Store(const std::filesystem::path& dataDir, const std::string& id);
  // The running engine's identifier (DeviceIdKeeper's).
  static std::string Get();
  // Whether `text` has the form of an identifier.
  static bool IsValid(const std::string& text);
};

// An engine system that holds the session's identifier and, while it could not be stored, tries
// again every few seconds, so the next run finds the same one as soon as the disk allows.
class DeviceIdKeeper : public EngineSystem {
 public:
  // Frames between attempts to store an identifier that could not be stored (about 5 s).
  static constexpr int kRetryFrames = 300;

  explicit DeviceIdKeeper(Engine& engine);
  const std::string& id() const { return id_; }
  bool stored() const { return stored_; }

  void EndFrame();
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::EndOfFrame, [this] { EndFrame(); });
  }

 private:
  std::filesystem::path dataDir_;
  std::string id_;
  bool stored_ = false;
  int framesToRetry_ = kRetryFrames;
};

}  // namespace snail
