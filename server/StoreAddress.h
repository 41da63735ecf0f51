// Where the board lives, as the --store option names it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace snail::server {

struct StoreAddress {
  enum class Kind { Embedded, RedisTcp, RedisUnix };
  Kind kind = Kind::Embedded;
  std::string host;  // RedisTcp
  int port = 6379;   // RedisTcp
  std::string path;  // RedisUnix: the socket file
  int db = 0;        // Redis's logical database

  bool redis() const { return kind != Kind::Embedded; }
  // The address as the log names it ("redis://127.0.0.1:6379/0", "unix:/run/redis.sock").
  std::string Text() const;
};

// "embedded" (the SQLite file and its in-memory index), "redis://HOST:PORT[/DB]" (HOST may be
// "[v6 address]"), or "unix:/PATH[?db=N]". Empty, with `error` set, for anything else.
std::optional<StoreAddress> ParseStoreAddress(std::string_view text, std::string& error);

}  // namespace snail::server
