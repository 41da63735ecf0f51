// The data directory in the browser: an IndexedDB-backed folder (IDBFS) that is read in before the
// first screen and written back after every save, so the user file survives a reload and a closed
// tab. A save is durable once its sync has finished; a failed sync is logged and tried again.
#pragma once

#include <filesystem>
#include <string>

namespace snail {

class BrowserStorage {
 public:
  // How long a failed sync waits before the next try.
  static constexpr double kRetrySeconds = 2.0;

  // Mounts `dir` on IndexedDB and starts reading its files in; ready() says when they are there.
  static void Mount(const std::filesystem::path& dir);
  // True once the files are read in (also when that failed: the game then starts with none, and
  // errorText() says why).
  static bool ready();
  static std::string errorText();

  // Starts writing changed files back when a file in the folder was written, renamed or removed
  // since the last sync and none is running; `now` in seconds. Logs a failed sync (once per failure).
  static void Poll(double now);
  // Syncs finished without error since the page was loaded.
  static int syncsDone();
};

}  // namespace snail
