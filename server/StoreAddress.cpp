// Parsing of the --store option.
#include "StoreAddress.h"

#include "platform/text/NumberFormat.h"

namespace snail::server {

std::string StoreAddress::Text() const {
  switch (kind) {
    case Kind::Embedded:
      return "embedded";
    case Kind::RedisTcp: {
      bool v6 = host.find(':') != std::string::npos;
      return "redis://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/" + std::to_string(db);
    }
    case Kind::RedisUnix:
      return "unix:" + path + (db ? "?db=" + std::to_string(db) : std::string());
    case Kind::RedisCluster: {
      std::string text = "redis-cluster://";
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::string one = nodes[i].Text();  // redis://HOST:PORT/0
        text += (i ? "," : "") + one.substr(8, one.rfind('/') - 8);
      }
      return text;
    }
  }
  return {};
}

std::optional<StoreAddress> ParseStoreAddress(std::string_view text, std::string& error) {
  StoreAddress address;
  auto database = [&](std::string_view digits) {
    std::optional<int> db = numfmt::ParseInt(digits);
    // The test for empty digits must precede front() and back(). Spaces at either end are refused
    // whatever ParseInt makes of them.
    if (!db || *db < 0 || *db > 1'000'000 || digits.empty() || digits.front() == ' ' || digits.back() == ' ') {
      error = "the Redis database must be a whole number, not \"" + std::string(digits) + "\"";
      return false;
    }
    address.db = *db;
    return true;
  };
  if (text == "embedded") return address;
  if (text.substr(0, 16) == "redis-cluster://") {
    address.kind = StoreAddress::Kind::RedisCluster;
    for (std::string_view rest = text.substr(16);;) {
      std::size_t comma = rest.find(',');
      std::string_view node = rest.substr(0, comma);
      // A slash is refused up front so that no node can carry a database of its own. An empty node
      // has no host and fails too, so unlike in --read-store a trailing comma is an error.
      std::optional<StoreAddress> parsed = node.find('/') == std::string_view::npos
                                               ? ParseStoreAddress("redis://" + std::string(node), error)
                                               : std::nullopt;
      if (!parsed) {
        error = "a redis-cluster:// store is a list of HOST:PORT, not \"" + std::string(node) + "\"";
        return std::nullopt;
      }
      address.nodes.push_back(*parsed);
      if (comma == std::string_view::npos) return address;
      rest = rest.substr(comma + 1);
    }
  }
  if (text.substr(0, 5) == "unix:") {
    std::string_view rest = text.substr(5);
    // The query is cut off before the path is checked: "/r.sock?db=2" leaves "/r.sock" and sets
    // database 2.
    if (std::size_t query = rest.find('?'); query != std::string_view::npos) {
      std::string_view option = rest.substr(query + 1);
      rest = rest.substr(0, query);
      if (option.substr(0, 3) != "db=") {
        error = "the only option of a unix: store is db=N";
        return std::nullopt;
      }
      if (!database(option.substr(3))) return std::nullopt;
    }
    if (rest.empty() || rest.front() != '/') {
      error = "a unix: store needs the socket's absolute path (unix:/path/redis.sock)";
      return std::nullopt;
    }
    address.kind = StoreAddress::Kind::RedisUnix;
    address.path = std::string(rest);
    return address;
  }
  if (text.substr(0, 8) == "redis://") {
    std::string_view rest = text.substr(8);
    std::string_view hostPort = rest.substr(0, rest.find('/'));
    if (hostPort.size() < rest.size() && !database(rest.substr(hostPort.size() + 1))) return std::nullopt;
    std::string_view host, port;
    if (!hostPort.empty() && hostPort.front() == '[') {
      std::size_t close = hostPort.find(']');
      if (close == std::string_view::npos) {
        error = "unclosed [ in the Redis address";
        return std::nullopt;
      }
      host = hostPort.substr(1, close - 1);
      std::string_view after = hostPort.substr(close + 1);
      if (!after.empty() && after.front() != ':') {
        error = "expected :PORT after ] in the Redis address";
        return std::nullopt;
      }
      if (!after.empty()) port = after.substr(1);
    } else {
      std::size_t colon = hostPort.rfind(':');
      host = hostPort.substr(0, colon);
      if (colon != std::string_view::npos) port = hostPort.substr(colon + 1);
    }
    // An "@" would come from a user name or password in the address, as in "user:pw@h", and is not
    // taken as part of a host.
    if (host.empty() || host.find('@') != std::string_view::npos) {
      error = "a redis:// store needs a host (redis://HOST:PORT[/DB])";
      return std::nullopt;
    }
    address.kind = StoreAddress::Kind::RedisTcp;
    address.host = std::string(host);
    // Without a port the default of StoreAddress stays.
    if (!port.empty()) {
      std::optional<int> n = numfmt::ParseInt(port);
      if (!n || *n < 1 || *n > 65535) {
        error = "the Redis port must be a number from 1 to 65535";
        return std::nullopt;
      }
      address.port = *n;
    }
    return address;
  }
  error = "--store takes embedded, redis://HOST:PORT[/DB], unix:/PATH or redis-cluster://HOST:PORT,...";
  return std::nullopt;
}

}  // namespace snail::server
