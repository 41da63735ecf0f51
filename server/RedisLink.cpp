// The pipelining loop of the Redis link and its reconnection.
#include "RedisLink.h"

#include "ScoreStore.h"
#include "ServerLog.h"

namespace snail::server {

// With an empty `first`, nextAttempt_ is still the clock's epoch, so the loop tries to connect at
// once.
RedisLink::RedisLink(StoreAddress address, ServerLog& log, std::function<void(RedisConnection&)> prepare,
                     std::unique_ptr<RedisConnection> first)
    : address_(std::move(address)),
      log_(log),
      prepare_(std::move(prepare)),
      connection_(std::move(first)),
      thread_([this] { Loop(); }) {}

RedisLink::~RedisLink() {
  {
    // Set under the mutex, so the loop cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void RedisLink::Send(std::string formatted, Done done) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      queue_.push_back(Pending{std::move(formatted), std::move(done)});
      wake_.notify_one();
      return;
    }
  }
  // Reached only when stopping, on the caller's thread and with the mutex released, so `done` may
  // call Send again without a deadlock.
  done(nullptr);
}

void RedisLink::Loop() {
  std::vector<Pending> batch;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // With a connection there is nothing to do until a command comes. Without one, the wait also
      // ends at nextAttempt_, so reconnecting does not depend on requests arriving.
      if (connection_)
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      else
        wake_.wait_until(lock, nextAttempt_, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_ && queue_.empty()) return;
      // `batch` is empty here, so the swap empties the queue in one step and the lock is not held
      // during the round trip.
      batch.swap(queue_);
    }
    // Before nextAttempt_ this is skipped, and Carry fails the batch at once.
    if (!connection_ && std::chrono::steady_clock::now() >= nextAttempt_) Connect();
    Carry(batch);
    batch.clear();
  }
}

void RedisLink::Connect() {
  try {
    auto connection = std::make_unique<RedisConnection>(address_, kTimeout);
    prepare_(*connection);
    // Stored only after prepare_ has succeeded, so commands never go out on a connection that is
    // not ready.
    connection_ = std::move(connection);
    retryAfter_ = kFirstRetry;
    log_.Line("connected to Redis at " + address_.Text() + " again");
  } catch (const StoreError&) {
    nextAttempt_ = std::chrono::steady_clock::now() + retryAfter_;
    // The pauses run 100, 200, 400, 800, 1600 and then 2000 ms, as 3200 is cut to the longest; a
    // successful connection starts them over.
    retryAfter_ = std::min(retryAfter_ * 2, kLongestRetry);
  }
}

// One round trip for the whole batch; the batch fails together when the connection does.
void RedisLink::Carry(std::vector<Pending>& batch) {
  // The batch is empty when the loop woke only to reconnect.
  if (batch.empty()) return;
  std::vector<RedisReply> replies;
  if (connection_) {
    std::vector<std::string> commands;
    commands.reserve(batch.size());
    for (Pending& pending : batch) commands.push_back(std::move(pending.command));
    try {
      replies = connection_->Pipeline(commands);
      // After a restart or SCRIPT FLUSH Redis has forgotten the scripts: load them and send
      // those commands again (a NOSCRIPT reply means the command did nothing).
      std::vector<std::size_t> again;
      for (std::size_t i = 0; i < replies.size(); ++i)
        if (replies[i].error() && replies[i].text.rfind("NOSCRIPT", 0) == 0) again.push_back(i);
      if (!again.empty()) {
        prepare_(*connection_);
        std::vector<std::string> resend;
        for (std::size_t i : again) resend.push_back(commands[i]);
        std::vector<RedisReply> second = connection_->Pipeline(resend);
        // Puts each second reply in its command's place: if commands 1 and 3 got NOSCRIPT, `again`
        // is {1, 3}, and second[0] and second[1] replace replies[1] and replies[3].
        for (std::size_t k = 0; k < again.size(); ++k) replies[again[k]] = std::move(second[k]);
      }
    } catch (const StoreError& error) {
      log_.Line(std::string("error: ") + error.what() + "; answering with store errors until Redis is back");
      connection_.reset();
      // Drops even replies that had come before the failure, so the loop below gives every request
      // in the batch nullptr.
      replies.clear();
      nextAttempt_ = std::chrono::steady_clock::now() + retryAfter_;
    }
  }
  // The replies are local, so a handler may use its pointer only during the call. A slow handler
  // delays the next batch.
  for (std::size_t i = 0; i < batch.size(); ++i) batch[i].done(i < replies.size() ? &replies[i] : nullptr);
}

}  // namespace snail::server
