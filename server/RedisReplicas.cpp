// Checking the read replicas: their link to the primary and how far they lag behind it.
#include "RedisReplicas.h"

#include <cstdlib>

#include "RedisBoardParts.h"
#include "RedisConnection.h"
#include "ScoreStore.h"
#include "ServerLog.h"

namespace snail::server {

using redis_board::InfoField;

namespace {

constexpr std::chrono::milliseconds kAskTimeout{1000};

}  // namespace

RedisReplicas::RedisReplicas(StoreAddress primary, std::vector<StoreAddress> replicas, ServerLog& log)
    : primary_(std::move(primary)), log_(log) {
  for (StoreAddress& address : replicas)
    replicas_.push_back(Replica{std::move(address), std::make_unique<std::atomic<bool>>(false)});
  CheckAll();
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kCheckEvery, [this] { return stopping_; })) {
      lock.unlock();
      CheckAll();
      lock.lock();
    }
  });
}

RedisReplicas::~RedisReplicas() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void RedisReplicas::Failed(std::size_t i) {
  std::lock_guard lock(mutex_);
  Mark(replicas_[i], "it did not answer a read");
}

void RedisReplicas::CheckAll() {
  // The primary's offset first: a replica read after it is compared with no newer a figure.
  std::int64_t primaryOffset = -1;
  try {
    RedisConnection primary(primary_, kAskTimeout);
    primaryOffset = std::atoll(InfoField(primary.Command({"INFO", "replication"}).text, "master_repl_offset").c_str());
  } catch (const StoreError&) {
    // The primary's own pipes log its loss; replicas are then judged by their link alone.
  }
  for (Replica& replica : replicas_) {
    std::string problem = Ask(replica.address, primaryOffset);
    std::lock_guard lock(mutex_);
    Mark(replica, problem);
  }
}

std::string RedisReplicas::Ask(const StoreAddress& address, std::int64_t primaryOffset) const {
  try {
    RedisConnection connection(address, kAskTimeout);
    RedisReply info = connection.Command({"INFO", "replication"});
    if (info.error()) return "it refused INFO: " + info.text;
    return Problem(info.text, primaryOffset);
  } catch (const StoreError& error) {
    return error.what();
  }
}

std::string RedisReplicas::Problem(const std::string& info, std::int64_t primaryOffset) {
  if (InfoField(info, "role") != "slave") return "it is not a replica";
  if (InfoField(info, "master_link_status") != "up") return "its link to the primary is down";
  std::int64_t offset = std::atoll(InfoField(info, "slave_repl_offset").c_str());
  if (primaryOffset >= 0 && primaryOffset - offset > kMostLagBytes)
    return "it lags " + std::to_string(primaryOffset - offset) + " bytes behind the primary";
  return {};
}

// Called with mutex_ held. Logs only changes, and a replica that is unusable from the start once.
void RedisReplicas::Mark(Replica& replica, const std::string& problem) {
  bool usable = problem.empty();
  bool was = replica.usable->exchange(usable);
  bool first = !replica.everChecked;
  replica.everChecked = true;
  if (usable && (first || !was))
    log_.Line("board: reading from the replica " + replica.address.Text() + (first ? "" : " again"));
  else if (!usable && (first || was))
    log_.Line("error: the replica " + replica.address.Text() + " is left out (" + problem +
              "); reading from the primary");
}

}  // namespace snail::server
