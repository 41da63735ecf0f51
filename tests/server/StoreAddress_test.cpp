// The --store option: which Redis, over which socket, in which database.
#include <gtest/gtest.h>

#include <string>

#include "StoreAddress.h"

namespace snail::server {
namespace {

// Parses store addresses from text and checks the parts, the text written back and the messages
// for bad input. ParseStoreAddress returns an address or nothing, and in the second case puts the
// reason into the string passed to it. Text() gives a full form of the address, with defaults
// filled in, so one table row can check both directions.
TEST(StoreAddress, AClusterIsAListOfNodes) {
  std::string error;
  std::optional<StoreAddress> cluster = ParseStoreAddress("redis-cluster://10.0.0.1:7000,[::1]:7001,node3", error);
  ASSERT_TRUE(cluster) << error;
  EXPECT_EQ(cluster->kind, StoreAddress::Kind::RedisCluster);
  // Stops the test here if the count is wrong, since the lines below index into the list.
  ASSERT_EQ(cluster->nodes.size(), 3u);
  EXPECT_EQ(cluster->nodes[1].host, "::1");
  // node3 came without a port and gets 6379, which Text() then writes out.
  EXPECT_EQ(cluster->nodes[2].port, 6379);
  EXPECT_EQ(cluster->Text(), "redis-cluster://10.0.0.1:7000,[::1]:7001,node3:6379");
}

TEST(StoreAddress, ReadsEveryFormItTakes) {
  struct Case {
    const char* text;
    StoreAddress::Kind kind;
    const char* host;
    int port;
    const char* path;
    int db;
    const char* shown;
  };
  const Case cases[] = {
      {"embedded", StoreAddress::Kind::Embedded, "", 6379, "", 0, "embedded"},
      {"redis://127.0.0.1:6380", StoreAddress::Kind::RedisTcp, "127.0.0.1", 6380, "", 0, "redis://127.0.0.1:6380/0"},
      {"redis://cache.internal/3", StoreAddress::Kind::RedisTcp, "cache.internal", 6379, "", 3,
       "redis://cache.internal:6379/3"},
      {"redis://[::1]:7000/2", StoreAddress::Kind::RedisTcp, "::1", 7000, "", 2, "redis://[::1]:7000/2"},
      {"unix:/run/redis/redis.sock", StoreAddress::Kind::RedisUnix, "", 6379, "/run/redis/redis.sock", 0,
       "unix:/run/redis/redis.sock"},
      {"unix:/tmp/r.sock?db=5", StoreAddress::Kind::RedisUnix, "", 6379, "/tmp/r.sock", 5, "unix:/tmp/r.sock?db=5"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<StoreAddress> address = ParseStoreAddress(c.text, error);
    ASSERT_TRUE(address) << c.text << ": " << error;
    EXPECT_EQ(address->kind, c.kind) << c.text;
    EXPECT_EQ(address->host, c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
    EXPECT_EQ(address->path, c.path) << c.text;
    EXPECT_EQ(address->db, c.db) << c.text;
    EXPECT_EQ(address->Text(), c.shown) << c.text;
  }
}

TEST(StoreAddress, NamesWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A comma at the end leaves an empty node, quoted as "". Cluster nodes take no database, so
  // a:1/2 is refused whole. Port 0 is an error here, unlike for the server's own --port.
  const Case cases[] = {
      {"redis", "--store takes embedded, redis://HOST:PORT[/DB], unix:/PATH or redis-cluster://HOST:PORT,..."},
      {"redis-cluster://a:1,", "a redis-cluster:// store is a list of HOST:PORT, not \"\""},
      {"redis-cluster://a:1/2", "a redis-cluster:// store is a list of HOST:PORT, not \"a:1/2\""},
      {"redis-cluster://a:0", "a redis-cluster:// store is a list of HOST:PORT, not \"a:0\""},
      {"redis://", "a redis:// store needs a host (redis://HOST:PORT[/DB])"},
      {"redis://user:pw@host:6379", "a redis:// store needs a host (redis://HOST:PORT[/DB])"},
      {"redis://host:0", "the Redis port must be a number from 1 to 65535"},
      {"redis://host:65536", "the Redis port must be a number from 1 to 65535"},
      {"redis://host:6379/x", "the Redis database must be a whole number, not \"x\""},
      {"redis://[::1:6379", "unclosed [ in the Redis address"},
      {"unix:relative.sock", "a unix: store needs the socket's absolute path (unix:/path/redis.sock)"},
      {"unix:/tmp/r.sock?timeout=1", "the only option of a unix: store is db=N"},
  };
  for (const Case& c : cases) {
    // A fresh string for each row, so a message left by the row before cannot make this one pass.
    std::string error;
    EXPECT_FALSE(ParseStoreAddress(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace snail::server
