// The board in a Redis Cluster (--store redis-cluster://...), split into kShards sorted sets of the
// layout RedisBoard uses, each with its own hash tag "{board-N}" so that the cluster places the
// shards on its nodes. A key lives in the shard its bytes pick. An upload goes to its shard alone;
// a rank is one more than the sum of every shard's count of higher scores (asked of all shards at
// once, once the key's own shard has given its score); the top list merges every shard's top list,
// ordering equal scores by time and key as one sorted set would. Each shard keeps its times as
// RedisBoard does. The server reads which node holds
// which shard when it starts, and again when a node answers that a shard's slot has moved (a
// reshard, a failover): the command is sent once more where the node points, and every serving
// loop takes the layout read again. A slot on its way to another node (ASK) is asked there for the
// one command.
#pragma once

#include <boost/asio/generic/stream_protocol.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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
  // The fixed buckets of times per shard of the earlier layout, moved on the first start.
  static constexpr unsigned kFixedBucketsPerShard = 1021;

  static std::string ScoresKey(unsigned shard);
  static std::string TimesKey(unsigned shard);
  static unsigned ShardOf(std::string_view key);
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
  void ScoreOf(std::string key, std::function<void(ScoreAnswer)> done) override;
  void Top(std::size_t count, std::function<void(TopAnswer)> done) override;
  void DeleteAll(std::function<void(bool deleted)> done) override;
  void Export(const std::function<void(const StoredScore&)>& visit) override;
  std::size_t Import(std::span<const StoredScore> rows) override;

 private:
  struct Node {
    StoreAddress address;
    boost::asio::generic::stream_protocol::endpoint endpoint;
  };
  // Which node serves each shard, as CLUSTER SLOTS told it.
  struct Layout {
    std::vector<Node> nodes;
    std::array<std::size_t, kShards> shardNode{};
    unsigned generation = 0;  // of the readings
  };
  // What one serving loop holds, used on its own thread alone: the layout it sends by, and a pipe
  // to each node by its address ("host:port").
  struct Loop {
    boost::asio::io_context& context;
    std::shared_ptr<const Layout> layout;
    std::map<std::string, std::shared_ptr<RedisPipe>> pipes;
  };
  // The layout of a CLUSTER SLOTS reply, or none with `problem` set.
  static std::optional<Layout> ReadLayout(const RedisReply& slots, const std::string& cluster, std::string& problem);
  std::shared_ptr<const Layout> layout() const;
  // The loop whose thread calls, or none.
  Loop* ThisLoop();
  // The loop's pipe to `node`, made (and connected) the first time.
  RedisPipe& PipeTo(Loop& loop, const Node& node);
  // Through the calling loop's pipe to the shard's node, or the first loop's when called from
  // elsewhere; `script`: the body of the script the command runs by its SHA1, if any. A node that
  // answers MOVED or ASK has the command sent once more where it points.
  void Send(unsigned shard, std::string command, const char* script, RedisPipe::Done done);
  // MOVED or ASK `redirect` ("MOVED 3999 127.0.0.1:6381") to a command sent by the layout of
  // `generation`: sends the command to the node named, ASK after ASKING; MOVED has the layout read
  // again unless a later one was read since. False when it is not one.
  bool Redirect(Loop& loop, unsigned generation, const std::string& redirect, std::string& command, const char* script,
                RedisPipe::Done& done);
  // Asks the node of `pipe` for the layout and hands it to every loop (one reading at a time).
  void ReadLayoutAgain(RedisPipe& pipe);
  void Complain(const std::string& what, const RedisReply* reply);
  // Uploads by the shard's count of time buckets last seen, taking a newer one from the reply up
  // to `tries` times.
  void AddBy(unsigned shard, std::string key, double score, int tries, std::function<void(AddOutcome)> done);

  std::string text_;  // the store's address, for the log
  ServerLog& log_;
  mutable std::mutex layoutMutex_;
  std::shared_ptr<const Layout> layout_;  // the latest; each loop takes it on its own thread
  std::atomic<bool> readingLayout_ = false;
  std::string add_, top_, split_;  // the scripts' SHA1 names
  // One per serving loop, all added before the loops run.
  std::vector<std::unique_ptr<Loop>> loops_;
  std::atomic<std::int64_t> lastComplaintMs_ = 0;
  std::array<std::atomic<unsigned>, kShards> buckets_{};  // each shard's count of time buckets last seen
};

}  // namespace snail::server
