// The identifier of this installation: random, made once and kept in the data directory, so the
// score server can tell this device's players from those of others with the same name.
#pragma once

#include <filesystem>
#include <string>

namespace snail {

class DeviceId {
 public:
  static constexpr const char* kFileName = "device_id";

  // 32 lowercase hexadecimal digits read from "device_id" in `dataDir`, made and stored there the
  // first time. A damaged file is moved aside and replaced. Empty when no identifier can be kept
  // (the directory cannot be written), so the caller's fixed fallback stays the same every run.
  static std::string ForDataDir(const std::filesystem::path& dataDir);
  // The same for the running engine's data directory.
  static std::string Get();
  // Whether `text` has the form of an identifier.
  static bool IsValid(const std::string& text);
};

}  // namespace snail
