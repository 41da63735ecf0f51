// The board the score requests run on, whatever holds it: the embedded SQLite file with its
// in-memory rank order, or a Redis shared by many server processes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "RankIndex.h"
#include "ScoreStore.h"

namespace boost::asio {
class io_context;
}

namespace snail::server {

enum class AddOutcome {
  Raised,      // the key had no score or a lower one: the upload's score is stored
  KeptHigher,  // the key already has this score or a higher one, which stays
  Failed,      // the store could not be reached or did not confirm the write; nothing is acknowledged
};

// An answer read from the board, or `failed` when the store could not give one (its reason is
// logged by the board).
struct RankAnswer {
  bool failed = false;
  std::optional<RankedScore> ranked;  // empty: the key is not on the board
};
struct ScoreAnswer {
  bool failed = false;
  std::optional<double> score;  // empty: the key is not on the board
};
struct TopAnswer {
  bool failed = false;
  std::vector<ScoreEntry> entries;
};

// Thread-safe. Each call answers through its callback exactly once: on the calling thread or on
// one of the board's own threads, so a callback must be quick and must not call the board again
// while it runs. An `Add` answered with Raised or KeptHigher is durable.
class Board {
 public:
  virtual ~Board() = default;

  // Called for each of the server's event loops before they run: a board may give each loop
  // connections of its own, so the requests served there never wait for another thread.
  virtual void ServeOn(boost::asio::io_context& /*context*/) {}

  // Keeps the higher of the stored and the uploaded score (see `Raises`), atomically with respect
  // to every other upload, also those of other server processes on the same store.
  virtual void Add(std::string key, double score, std::function<void(AddOutcome)> done) = 0;
  virtual void RankOf(std::string key, std::function<void(RankAnswer)> done) = 0;
  // The stored score alone, what an upload's limits judge it by: a board that has it for less
  // than a rank overrides this.
  virtual void ScoreOf(std::string key, std::function<void(ScoreAnswer)> done) {
    RankOf(std::move(key), [done = std::move(done)](const RankAnswer& rank) {
      done(ScoreAnswer{rank.failed, rank.ranked ? std::optional(rank.ranked->score) : std::nullopt});
    });
  }
  virtual void Top(std::size_t count, std::function<void(TopAnswer)> done) = 0;
  virtual void DeleteAll(std::function<void(bool deleted)> done) = 0;

  // The operator's moves of a whole board, synchronous. Export visits every score, best first;
  // Import merges rows by the same rule as uploads, keeping each row's time, and returns how
  // many raised a score. Both throw StoreError.
  virtual void Export(const std::function<void(const StoredScore&)>& visit) = 0;
  virtual std::size_t Import(std::span<const StoredScore> rows) = 0;
};

}  // namespace snail::server
