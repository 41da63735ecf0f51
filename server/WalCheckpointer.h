// Copies the score database's write-ahead log back into the database from a thread of its own, so
// the thread that commits uploads never stops to do it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace snail::server {

class ServerLog;

class WalCheckpointer {
 public:
  // Opens its own connection to `file` and checkpoints every `every` without blocking writers
  // (SQLite's passive checkpoint). When it cannot open the file it logs one line and does nothing;
  // the store's own, much rarer checkpoints then keep the log bounded.
  WalCheckpointer(const std::filesystem::path& file, ServerLog& log,
                  std::chrono::milliseconds every = std::chrono::milliseconds(200));
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

 private:
  void Loop();

  ServerLog& log_;
  std::chrono::milliseconds every_;
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace snail::server
