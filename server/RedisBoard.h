// The board in a Redis shared by many server processes, which hold no board state themselves.
//
// "snail:{board}:scores" is a plain sorted set of the keys scored with their negated score, so
// ascending order is higher score first and a rank is one count of the members before the score.
// The time each key reached its score, which orders equal scores, lives in small hashes
// "snail:{board}:reached:N" whose number grows with the board ("snail:{board}:reached" holds it;
// see kTimesLua), so that each stays in the compact list Redis packs a small hash into: the times
// cost about a quarter of the sorted set, where one big hash cost as much as the set itself. The
// top list reads the times of its equal scores and orders them; ranks never need them. Every
// request is one script or command (one round trip, O(log N); an upload by a count of buckets that
// has just changed, two), and an upload's comparison and write run atomically inside Redis. Each serving loop has a
// connection of its own (ServeOn), so a request and its Redis round trip stay on one thread.
//
// Boards of the earlier layouts are moved into this one when a server starts on them: the first
// ("snail:{board}:order", members of time and key, and one hash "snail:{board}:times") row by row,
// the second (16 381 hashes "snail:{board}:times:N") one hash at a time.
#pragma once

#include <boost/asio/generic/stream_protocol.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Board.h"
#include "RedisConnection.h"
#include "RedisPipe.h"
#include "RedisReplicas.h"
#include "ServerOptions.h"
#include "StoreAddress.h"

namespace snail::server {

class ServerLog;
namespace redis_board {
struct BoardKeys;
}

class RedisBoard final : public Board {
 public:
  static constexpr const char* kScoresKey = "snail:{board}:scores";
  static constexpr const char* kTimesKey = "snail:{board}:reached";
  // The earlier layouts' keys: the first's, and the second's fixed buckets of times.
  static constexpr const char* kOldOrderKey = "snail:{board}:order";
  static constexpr const char* kOldTimesKey = "snail:{board}:times";
  static constexpr const char* kFixedTimesPrefix = "snail:{board}:times:";
  static constexpr unsigned kFixedTimeBuckets = 16381;
  // Tries of an upload that finds the count of time buckets changed each time.
  static constexpr int kMostAddTries = 4;

  // Connects and checks that Redis is recent enough and keeps an append-only file synced at least
  // as `fsync` asks; throws StoreError with one line saying what is missing. A Redis still loading
  // its data is waited for up to `loadingWait`, asked again with the reconnection's pauses.
  // Ranks and top lists are read from `readStores` (replicas of it) while they keep up with it.
  RedisBoard(StoreAddress address, RedisFsync fsync, ServerLog& log,
             std::chrono::milliseconds loadingWait = std::chrono::seconds(60),
             std::vector<StoreAddress> readStores = {});
  ~RedisBoard() override;

  void ServeOn(boost::asio::io_context& context) override;
  void Add(std::string key, double score, std::function<void(AddOutcome)> done) override;
  void RankOf(std::string key, std::function<void(RankAnswer)> done) override;
  void ScoreOf(std::string key, std::function<void(ScoreAnswer)> done) override;
  void Top(std::size_t count, std::function<void(TopAnswer)> done) override;
  void DeleteAll(std::function<void(bool deleted)> done) override;
  void Export(const std::function<void(const StoredScore&)>& visit) override;
  std::size_t Import(std::span<const StoredScore> rows) override;

 private:
  struct Scripts {
    std::string add;
    std::string rank;
    std::string top;
    std::string split;
  };
  static Scripts Load(RedisConnection& connection);
  static const redis_board::BoardKeys& Keys();
  // Logs a reply that is an error or of the wrong shape (rarely more than once a second).
  void Complain(const std::string& what, const RedisReply* reply);
  // Sends through the calling loop's connection, or has the first loop send it when called from
  // elsewhere; `script`: the body of the script the command runs by its SHA1, if any.
  void Send(std::string command, const char* script, RedisPipe::Done done);
  // Sends a read to a usable replica in turn, or to the primary when there is none; a replica that
  // is lost on the way leaves the read to the primary.
  void SendRead(std::string command, const char* script, RedisPipe::Done done);
  // Uploads by the count of buckets last seen, taking a newer one from the reply up to `tries` times.
  void AddBy(std::string key, double score, int tries, std::function<void(AddOutcome)> done);
  // Has Redis split the next of `buckets` time buckets, as an upload found due.
  void Split(unsigned buckets);
  // Moves a board of the earlier layout into this one (see above).
  void MoveOldLayout(RedisConnection& connection);

  StoreAddress address_;
  ServerLog& log_;
  Scripts scripts_;  // their SHA1 names, the same on every Redis
  boost::asio::generic::stream_protocol::endpoint endpoint_;
  // One per serving loop, all added before the loops run.
  std::vector<std::shared_ptr<RedisPipe>> pipes_;
  std::unique_ptr<RedisReplicas> replicas_;  // none without --read-store
  std::vector<boost::asio::generic::stream_protocol::endpoint> replicaEndpoints_;
  // Per serving loop, as pipes_: a pipe to each replica, and the replica its next read goes to.
  std::vector<std::vector<std::shared_ptr<RedisPipe>>> readPipes_;
  std::vector<std::size_t> nextReplica_;
  std::atomic<std::int64_t> lastComplaintMs_ = 0;
  std::atomic<unsigned> buckets_ = 1;  // the count of time buckets last seen
};

}  // namespace snail::server
