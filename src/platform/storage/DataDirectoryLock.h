// Holds the data directory for one read-modify-write, so two copies of the game on one machine
// take turns with the user file instead of overwriting each other's changes.
#pragma once

#include <filesystem>

namespace snail {

// An advisory lock on "<dir>/.lock" (flock), released when the object goes or the process ends,
// also by a kill. A single-process platform gives it no meaning and may make it a no-op.
class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = ".lock";

  // Waits up to `waitSeconds` (real time) for another process to finish its save. When the lock
  // does not come (a copy of the game stuck in a save), one line is logged and the caller goes on
  // without it: a slow save is better than a lost one.
  explicit DataDirectoryLock(const std::filesystem::path& dir, double waitSeconds = 2.0);
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
  ~DataDirectoryLock();

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace snail
