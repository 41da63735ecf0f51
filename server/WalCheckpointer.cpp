// The passive checkpoint loop of the score database.
#include "WalCheckpointer.h"

#include <sqlite3.h>

#include "ServerLog.h"

namespace snail::server {

// Runs passive checkpoints of the database on a background thread, one per interval. The
// constructor starts the thread only once the connection is open, and the destructor sets
// stopping_ under mutex_, wakes the loop and joins it.
WalCheckpointer::WalCheckpointer(const std::filesystem::path& file, ServerLog& log, std::chrono::milliseconds every)
    : log_(log), every_(every) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    log_.Line("error: cannot open " + file.string() + " to checkpoint it: " +
              (db_ ? sqlite3_errmsg(db_) : "out of memory") + "; the commits checkpoint it themselves");
    // SQLite can hand back a handle even when opening fails, and it has to be closed too.
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  thread_ = std::thread([this] { Loop(); });
}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  // Joined before the close, since the loop may still be using db_.
  if (thread_.joinable()) thread_.join();
  sqlite3_close(db_);
}

void WalCheckpointer::Loop() {
  bool complained = false;
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, every_, [this] { return stopping_; })) {
    // Unlocked during the checkpoint so that other threads can take mutex_ meanwhile.
    lock.unlock();
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && !complained) {
      log_.Line(std::string("error: checkpointing the score database failed: ") + sqlite3_errmsg(db_));
      complained = true;
    }
    lock.lock();
  }
}

}  // namespace snail::server
