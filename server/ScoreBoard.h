// The scores as the requests see them: the durable store, its in-memory rank order, and the one
// writer thread that commits concurrent uploads together.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "RankIndex.h"
#include "ScoreStore.h"

namespace snail::server {

class ServerLog;

// Thread-safe. Reads take a shared lock on the rank order and never touch the database; writes
// queue for the writer thread, which commits everything queued in one transaction, then updates
// the rank order, then wakes the waiting requests. So a write that returned true is on disk.
class ScoreBoard {
 public:
  // Loads the rank order from the store (logging rows it cannot use) and starts the writer.
  ScoreBoard(std::unique_ptr<ScoreStore> store, ServerLog& log);
  // Finishes the queued writes, then stops the writer.
  ~ScoreBoard();
  ScoreBoard(const ScoreBoard&) = delete;
  ScoreBoard& operator=(const ScoreBoard&) = delete;

  // Blocks until the score is stored (true) or the store failed (false, nothing changed).
  bool SetScore(std::string key, double score);
  bool DeleteAll();

  std::optional<RankedScore> RankOf(const std::string& key) const;
  std::vector<ScoreEntry> Top(std::size_t count) const;
  std::size_t size() const;

 private:
  struct Pending {
    ScoreChange change;
    std::promise<bool> done;
  };

  bool Submit(ScoreChange change);
  void WriterLoop();

  std::unique_ptr<ScoreStore> store_;
  ServerLog& log_;

  mutable std::shared_mutex rankMutex_;
  RankIndex ranks_;

  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::vector<Pending> queue_;
  bool stopping_ = false;
  std::thread writer_;  // last: it starts once everything above exists
};

}  // namespace snail::server
