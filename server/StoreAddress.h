// Where the board lives, as the --store option names it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snail::server {

struct StoreAddress {
  enum class Kind { Embedded, RedisTcp, RedisUnix, RedisCluster };
  Kind kind = Kind::Embedded;
  std::string host;                 // RedisTcp
  int port = 6379;                  // RedisTcp
  std::string path;                 // RedisUnix: the socket file
  int db = 0;                       // Redis's logical database
  std::vector<StoreAddress> nodes;  // RedisCluster: the nodes to ask for the cluster's layout (RedisTcp)

  bool redis() const { return kind != Kind::Embedded; }
  // The address as the log names it ("redis://127.0.0.1:6379/0", "unix:/run/redis.sock",
  // "redis-cluster://10.0.0.1:7000,10.0.0.2:7000").
  std::string Text() const;
};

// "embedded" (the SQLite file and its in-memory index), "redis://HOST:PORT[/DB]" (HOST may be
// "[v6 address]"), "unix:/PATH[?db=N]", or "redis-cluster://HOST:PORT,HOST:PORT,...". Empty, with `error` set, for
// anything else.
std::optional<StoreAddress> ParseStoreAddress(std::string_view text, std::string& error);

}  // namespace snail::server
