// The board in a Redis Cluster (--store redis-cluster://...), split into kShards sorted sets of the
// layout RedisBoard uses, each with its own hash tag "{board-N}" so that the cluster places the
// shards on its nodes. A key lives in the shard its bytes pick. An upload goes to its shard alone;
// a rank is one more than the sum of every shard's count of higher scores (asked of all shards at
// once, once the key's own shard has given its score); the top list merges every shard's top list,
// ordering equal scores by time and key as one sorted set would. The server reads which node holds
// which shard when it starts: after the cluster is resharded, restart the servers.
#pragma once

#include <boost/asio/generic/stream_protocol.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Board.h"
#include "RedisPipe.h"
#include "ServerOptions.h"
#include "StoreAddress.h"

namespace snail::server {

class ServerLog;

class RedisClusterBoard final : public Board {
 public:
  static constexpr unsigned kShards = 16;
  // Time buckets per shard: the single board's density, about 60 fields a bucket at a million.
  static constexpr unsigned kBucketsPerShard = 1021;

  static std::string ScoresKey(unsigned shard);
  static std::string TimesPrefix(unsigned shard);
  static unsigned ShardOf(std::string_view key);
  static std::string TimeBucket(unsigned shard, std::string_view key);
  // The cluster's hash slot of a key with a hash tag, as Redis computes it (CRC16 of the tag).
  static unsigned HashSlot(std::string_view key);

  // Reads the cluster's layout from the first node that answers and checks every node as RedisBoard
  // checks its Redis; throws StoreError with one line.
  RedisClusterBoard(const StoreAddress& cluster, RedisFsync fsync, ServerLog& log,
                    std::chrono::milliseconds loadingWait);
  ~RedisClusterBoard() override;

  void ServeOn(boost::asio::io_context& context) override;
  void Add(std::string key, double score, std::function<void(AddOutcome)> done) override;
  void RankOf(std::string key, std::function<void(RankAnswer)> done) override;
  void Top(std::size_t count, std::function<void(TopAnswer)> done) override;
  void DeleteAll(std::function<void(bool deleted)> done) override;
  void Export(const std::function<void(const StoredScore&)>& visit) override;
  std::size_t Import(std::span<const StoredScore> rows) override;

 private:
  struct Node {
    StoreAddress address;
    boost::asio::generic::stream_protocol::endpoint endpoint;
  };
  // Through the calling loop's pipe to the shard's node, or the first loop's when called from
  // elsewhere; `script` is the EVAL form sent if the node has forgotten the script.
  void Send(unsigned shard, std::string command, std::string script, RedisPipe::Done done);
  void Complain(const std::string& what, const RedisReply* reply);

  std::string text_;  // the store's address, for the log
  ServerLog& log_;
  std::vector<Node> nodes_;
  std::array<std::size_t, kShards> shardNode_{};
  std::string add_, top_;  // the scripts' SHA1 names
  // Per serving loop, a pipe to each node, all added before the loops run.
  std::vector<std::vector<std::shared_ptr<RedisPipe>>> pipes_;
  std::atomic<std::int64_t> lastComplaintMs_ = 0;
};

}  // namespace snail::server
