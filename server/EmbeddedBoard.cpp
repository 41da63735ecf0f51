// Group commit of the uploads and the locking around the rank order.
#include "EmbeddedBoard.h"

#include <chrono>
#include <future>
#include <unordered_map>

#include "ServerLog.h"

namespace snail::server {

namespace {

// Turns concurrent writes into shared transactions while reads are answered from memory. Add,
// DeleteAll and Import each wrap their work in a Pending and pass it to Submit; WriterLoop takes
// the whole queue at once, decides which rows raise a score, writes them, updates the rank order
// and only then calls each done. The queue and the rank order have separate locks, so queuing a
// write never waits for a reader. An empty count given to done means that nothing of that request
// was stored.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

EmbeddedBoard::EmbeddedBoard(std::unique_ptr<ScoreStore> store, ServerLog& log)
    : store_(std::move(store)), log_(log), checkpointer_(store_->file(), log) {
  auto start = std::chrono::steady_clock::now();
  std::size_t skipped = 0;
  // No lock is needed for the load, because the writer thread does not exist yet and no other
  // thread can know this object.
  store_->ForEach([this](const StoredScore& row) { ranks_.Raise(row.key, row.score, row.updatedMs); },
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

EmbeddedBoard::~EmbeddedBoard() {
  {
    // Setting the flag under the mutex keeps the writer from missing it between testing its
    // condition and going to sleep; without that, the join could wait forever.
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queueReady_.notify_one();
  writer_.join();
}

void EmbeddedBoard::Add(std::string key, double score, std::function<void(AddOutcome)> done) {
  Pending pending;
  pending.rows.push_back(StoredScore{std::move(key), score, 0});
  // The request has a single row, so the count is 1 when the score was raised and 0 when the
  // stored one stays.
  pending.done = [done = std::move(done)](std::optional<std::size_t> raised) {
    done(!raised ? AddOutcome::Failed : *raised ? AddOutcome::Raised : AddOutcome::KeptHigher);
  };
  Submit(std::move(pending));
}

void EmbeddedBoard::DeleteAll(std::function<void(bool deleted)> done) {
  Pending pending;
  pending.deleteAll = true;
  pending.done = [done = std::move(done)](std::optional<std::size_t> raised) { done(raised.has_value()); };
  Submit(std::move(pending));
}

std::size_t EmbeddedBoard::Import(std::span<const StoredScore> rows) {
  std::promise<std::optional<std::size_t>> result;
  Pending pending;
  pending.rows.assign(rows.begin(), rows.end());
  // The callback refers to the local promise, which stays alive because this method blocks until
  // the callback has set it. For the same reason Import must not be called from the writer thread,
  // which would then wait for itself.
  pending.done = [&result](std::optional<std::size_t> raised) { result.set_value(raised); };
  Submit(std::move(pending));
  std::optional<std::size_t> raised = result.get_future().get();
  if (!raised) throw StoreError("the imported scores could not be stored (see the line above)");
  return *raised;
}

void EmbeddedBoard::Submit(Pending pending) {
  {
    std::lock_guard lock(queueMutex_);
    if (!stopping_) {
      queue_.push_back(std::move(pending));
      queueReady_.notify_one();
      return;
    }
  }
  pending.done(std::nullopt);  // the writer may be gone: nothing else would ever answer
}

void EmbeddedBoard::WriterLoop() {
  std::vector<Pending> batch;
  std::vector<ScoreChange> changes;
  std::vector<std::size_t> raisedBy;
  // The batch's own effect, consulted before the rank order: one key may be uploaded many times
  // within one batch, and a delete-all empties the board for the rows after it.
  std::unordered_map<std::string, double> inBatch;
  for (;;) {
    {
      std::unique_lock lock(queueMutex_);
      // Stopping alone does not end the loop: the wait returns at once, but the thread leaves only
      // after it finds the queue empty.
      queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and everything queued was written
      // The batch is empty here, so the swap leaves an empty queue and the lock is held only for a
      // moment, not for the disk write.
      batch.swap(queue_);
    }
    // One time for the whole batch: its uploads were accepted together.
    const std::int64_t now = NowMs();
    changes.clear();
    raisedBy.assign(batch.size(), 0);
    inBatch.clear();
    bool deleted = false;
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Pending& pending = batch[i];
      if (pending.deleteAll) {
        changes.push_back(ScoreChange{ScoreChange::Kind::DeleteAll, {}});
        inBatch.clear();
        deleted = true;
        continue;
      }
      for (StoredScore& row : pending.rows) {
        auto seen = inBatch.find(row.key);
        // Suppose the board holds a at 50 and the batch is a 40, delete all, a 30, a 20. 40 loses
        // to the stored 50, 30 finds no score after the deletion and is kept, and 20 loses to the
        // 30 in the batch. The counts are 0, 0, 1 and 0.
        std::optional<double> stored = seen != inBatch.end() ? std::optional(seen->second)
                                       : deleted             ? std::nullopt
                                                             : ranks_.ScoreOf(row.key);
        if (!Raises(stored, row.score)) continue;
        // Key and score are noted before the row is moved into the changes, since the move may
        // empty the key.
        inBatch[row.key] = row.score;
        if (row.updatedMs == 0) row.updatedMs = now;
        changes.push_back(ScoreChange{ScoreChange::Kind::Set, std::move(row)});
        ++raisedBy[i];
      }
    }
    bool stored = true;
    try {
      // With nothing to change there is no transaction, and the requests are still answered as
      // stored, with a count of 0.
      if (!changes.empty()) store_->Write(changes);
    } catch (const StoreError& error) {
      stored = false;
      log_.Line(std::string("error: ") + error.what() + " (" + std::to_string(batch.size()) + " changes refused)");
    }
    // The rank order follows the commit, so readers never see a score that the store refused. The
    // changes are applied in queue order, because a delete-all must not wipe the rows that came
    // after it.
    if (stored) {
      std::unique_lock lock(rankMutex_);
      for (const ScoreChange& change : changes) {
        if (change.kind == ScoreChange::Kind::DeleteAll)
          ranks_.Clear();
        else
          ranks_.Raise(change.row.key, change.row.score, change.row.updatedMs);
      }
    }
    // The rank lock is released by now, so a callback may read the board without blocking itself.
    for (std::size_t i = 0; i < batch.size(); ++i)
      batch[i].done(stored ? std::optional<std::size_t>(raisedBy[i]) : std::nullopt);
    batch.clear();
  }
}

void EmbeddedBoard::RankOf(std::string key, std::function<void(RankAnswer)> done) {
  RankAnswer answer;
  {
    std::shared_lock lock(rankMutex_);
    answer.ranked = ranks_.RankOf(key);
  }
  // Called after the lock is released, so a slow callback does not hold up the writer.
  done(answer);
}

void EmbeddedBoard::Top(std::size_t count, std::function<void(TopAnswer)> done) {
  TopAnswer answer;
  {
    std::shared_lock lock(rankMutex_);
    answer.entries = ranks_.Top(count);
  }
  done(std::move(answer));
}

void EmbeddedBoard::Export(const std::function<void(const StoredScore&)>& visit) {
  // The lock is held for the whole walk, which gives one consistent board but keeps the writer
  // from publishing. A visitor that called Import would wait for a writer that is waiting for this
  // lock.
  std::shared_lock lock(rankMutex_);
  StoredScore row;
  ranks_.ForEach([&](std::string_view key, double score, std::int64_t updatedMs) {
    // The same row object is filled again for the next entry, so a visitor must copy what it wants
    // to keep.
    row.key.assign(key);
    row.score = score;
    row.updatedMs = updatedMs;
    visit(row);
  });
}

std::size_t EmbeddedBoard::size() const {
  std::shared_lock lock(rankMutex_);
  return ranks_.size();
}

}  // namespace snail::server
