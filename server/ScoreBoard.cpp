// Group commit of the uploads and the locking around the rank order.
#include "ScoreBoard.h"

#include <chrono>

#include "ServerLog.h"

namespace snail::server {

namespace {

// Wall-clock time, because the value is stored with the row and must keep its meaning across
// restarts; the load time below uses the steady clock instead.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

ScoreBoard::ScoreBoard(std::unique_ptr<ScoreStore> store, ServerLog& log) : store_(std::move(store)), log_(log) {
  auto start = std::chrono::steady_clock::now();
  std::size_t skipped = 0;
  // No lock is needed while loading, as the writer thread does not exist yet. A read error leaves
  // the constructor before that thread starts.
  store_->ForEach([this](const StoredScore& row) { ranks_.Set(row.key, row.score, row.updatedMs); },
                  [&](const std::string& key) {
                    ++skipped;
                    log_.Line("skipped the stored row of \"" + Printable(key) +
                              "\": its score is not a number (the row stays in the table)");
                  });
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  log_.Line("loaded " + std::to_string(ranks_.size()) + " scores" +
            (skipped ? ", skipped " + std::to_string(skipped) : std::string()) + " in " + std::to_string(ms) + " ms");
  writer_ = std::thread([this] { WriterLoop(); });
}

ScoreBoard::~ScoreBoard() {
  {
    // Set under the lock so the flag cannot change between the writer's check of its condition and
    // its sleep, which would lose the wake-up and hang the join.
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queueReady_.notify_one();
  writer_.join();
}

bool ScoreBoard::SetScore(std::string key, double score) {
  // The time 0 is only a filler; WriterLoop stamps the row when its batch is taken.
  return Submit(ScoreChange{ScoreChange::Kind::Set, StoredScore{std::move(key), score, 0}});
}

bool ScoreBoard::DeleteAll() { return Submit(ScoreChange{ScoreChange::Kind::DeleteAll, {}}); }

bool ScoreBoard::Submit(ScoreChange change) {
  std::future<bool> done;
  {
    std::lock_guard lock(queueMutex_);
    if (stopping_) return false;  // the writer may be gone: nothing would ever answer
    Pending& pending = queue_.emplace_back(Pending{std::move(change), {}});
    // Taken while the lock is held: afterwards the writer may swap the queue away, and another
    // upload may grow the vector and move its elements.
    done = pending.done.get_future();
  }
  queueReady_.notify_one();
  return done.get();
}

void ScoreBoard::WriterLoop() {
  std::vector<Pending> batch;
  std::vector<ScoreChange> changes;
  for (;;) {
    {
      std::unique_lock lock(queueMutex_);
      queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything queued was written
      // The batch is empty here, so the swap leaves an empty queue and new uploads can line up
      // during the write. Three that arrive during one commit share the next one.
      batch.swap(queue_);
    }
    // One time for the whole batch: its uploads were accepted together.
    std::int64_t now = NowMs();
    changes.clear();
    for (Pending& pending : batch) {
      pending.change.row.updatedMs = now;
      changes.push_back(pending.change);
    }
    // One result serves the whole batch: Write rolls back on failure, so either all its changes
    // are stored or none.
    bool stored = true;
    try {
      store_->Write(changes);
    } catch (const StoreError& error) {
      stored = false;
      log_.Line(std::string("error: ") + error.what() + " (" + std::to_string(batch.size()) + " changes refused)");
    }
    if (stored) {
      // Held across the whole batch, so readers see the ranks from before it or after it, never
      // halfway.
      std::unique_lock lock(rankMutex_);
      // Applied in queue order, as in the store: Set A, DeleteAll, Set B leaves only B.
      for (const ScoreChange& change : changes) {
        if (change.kind == ScoreChange::Kind::DeleteAll)
          ranks_.Clear();
        else
          ranks_.Set(change.row.key, change.row.score, change.row.updatedMs);
      }
    }
    // Answered last, so a caller told true finds its change already in the rank order.
    for (Pending& pending : batch) pending.done.set_value(stored);
    // Must be empty before the next swap, or answered entries would go back into the queue.
    batch.clear();
  }
}

std::optional<RankedScore> ScoreBoard::RankOf(const std::string& key) const {
  std::shared_lock lock(rankMutex_);
  return ranks_.RankOf(key);
}

std::vector<ScoreEntry> ScoreBoard::Top(std::size_t count) const {
  std::shared_lock lock(rankMutex_);
  return ranks_.Top(count);
}

std::size_t ScoreBoard::size() const {
  std::shared_lock lock(rankMutex_);
  return ranks_.size();
}

}  // namespace snail::server
