// The embedded board: the durable SQLite table, its in-memory rank order, and the one writer
// thread that commits concurrent uploads together.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "Board.h"
#include "RankIndex.h"
#include "ScoreStore.h"
#include "WalCheckpointer.h"

namespace snail::server {

class ServerLog;

// Reads take a shared lock on the rank order and never touch the database, so they answer on the
// calling thread. Writes queue for the writer thread, which commits everything queued meanwhile in
// one transaction (a group commit), then updates the rank order, then answers each write from its
// thread: an upload is acknowledged only once it is on disk, and concurrent uploads share a sync.
class EmbeddedBoard final : public Board {
 public:
  // Loads the rank order from the store (logging rows it cannot use) and starts the writer.
  EmbeddedBoard(std::unique_ptr<ScoreStore> store, ServerLog& log);
  // Finishes the queued writes, then stops the writer.
  ~EmbeddedBoard() override;
  EmbeddedBoard(const EmbeddedBoard&) = delete;
  EmbeddedBoard& operator=(const EmbeddedBoard&) = delete;

  void Add(std::string key, double score, std::function<void(AddOutcome)> done) override;
  void RankOf(std::string key, std::function<void(RankAnswer)> done) override;
  void Top(std::size_t count, std::function<void(TopAnswer)> done) override;
  void DeleteAll(std::function<void(bool deleted)> done) override;
  void Export(const std::function<void(const StoredScore&)>& visit) override;
  std::size_t Import(std::span<const StoredScore> rows) override;

  std::size_t size() const;

 private:
  struct Pending {
    bool deleteAll = false;
    // Rows to raise; a time of 0 is stamped with the commit's time.
    std::vector<StoredScore> rows;
    // How many rows raised a score, or empty when the commit failed.
    std::function<void(std::optional<std::size_t> raised)> done;
  };

  void Submit(Pending pending);
  void WriterLoop();

  std::unique_ptr<ScoreStore> store_;
  ServerLog& log_;
  WalCheckpointer checkpointer_;

  // Changed by the writer thread only (under the unique lock), so the writer reads it unlocked.
  mutable std::shared_mutex rankMutex_;
  RankIndex ranks_;

  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::vector<Pending> queue_;
  bool stopping_ = false;
  std::thread writer_;  // last: it starts once everything above exists
};

}  // namespace snail::server
