// The board in a Redis shared by many server processes, which hold no board state themselves.
//
// Two keys hold it. "snail:{board}:order" is a sorted set whose members are the time a key reached
// its score (13 decimal digits of milliseconds since 1970) followed by the key, scored with the
// negated score: ascending order is then higher score first, earlier time next, key last, so one
// range read gives the top list in order. "snail:{board}:times" is a hash from each key to its
// time, which names its member. Every request is one script or command (one round trip, O(log N)),
// and an upload's comparison and write run atomically inside Redis. Each serving loop has a
// connection of its own (ServeOn), so a request and its Redis round trip stay on one thread.
#pragma once

#include <boost/asio/generic/stream_protocol.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Board.h"
#include "RedisConnection.h"
#include "RedisPipe.h"
#include "ServerOptions.h"
#include "StoreAddress.h"

namespace snail::server {

class ServerLog;

class RedisBoard final : public Board {
 public:
  static constexpr const char* kOrderKey = "snail:{board}:order";
  static constexpr const char* kTimesKey = "snail:{board}:times";

  // Connects and checks that Redis is recent enough and keeps an append-only file synced at least
  // as `fsync` asks; throws StoreError with one line saying what is missing.
  RedisBoard(StoreAddress address, RedisFsync fsync, ServerLog& log);
  ~RedisBoard() override;

  void ServeOn(boost::asio::io_context& context) override;
  void Add(std::string key, double score, std::function<void(AddOutcome)> done) override;
  void RankOf(std::string key, std::function<void(RankAnswer)> done) override;
  void Top(std::size_t count, std::function<void(TopAnswer)> done) override;
  void DeleteAll(std::function<void(bool deleted)> done) override;
  void Export(const std::function<void(const StoredScore&)>& visit) override;
  std::size_t Import(std::span<const StoredScore> rows) override;

 private:
  struct Scripts {
    std::string add;
    std::string rank;
  };
  static Scripts Load(RedisConnection& connection);
  // Logs a reply that is an error or of the wrong shape (rarely more than once a second).
  void Complain(const std::string& what, const RedisReply* reply);
  // Sends through the calling loop's connection, or has the first loop send it when called from
  // elsewhere; `script` is the EVAL form sent if Redis has forgotten the script.
  void Send(std::string command, std::string script, RedisPipe::Done done);

  StoreAddress address_;
  ServerLog& log_;
  Scripts scripts_;  // their SHA1 names, the same on every Redis
  boost::asio::generic::stream_protocol::endpoint endpoint_;
  // One per serving loop, all added before the loops run.
  std::vector<std::shared_ptr<RedisPipe>> pipes_;
  std::atomic<std::int64_t> lastComplaintMs_ = 0;
};

}  // namespace snail::server
