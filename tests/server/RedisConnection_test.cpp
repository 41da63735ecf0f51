// The commands as Redis's protocol carries them: byte for byte what hiredis itself would send.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <string>
#include <vector>

#include "RedisConnection.h"

namespace snail::server {
namespace {

std::string HiredisFormat(const RedisCommand& command) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const std::string& word : command) {
    argv.push_back(word.data());
    lengths.push_back(word.size());
  }
  char* formatted = nullptr;
  int length = redisFormatCommandArgv(&formatted, static_cast<int>(argv.size()), argv.data(), lengths.data());
  std::string out(formatted, static_cast<std::size_t>(length));
  redisFreeCommand(formatted);
  return out;
}

TEST(RedisConnection, FormatsCommandsAsHiredisDoes) {
  const std::vector<RedisCommand> commands = {
      {"PING"},
      {"ZSCORE", "snail:{board}:scores", "NAME|device-1"},
      {"HSET", "k", "", std::string("a\0b\r\nc", 6)},  // empty and binary words
      {"EVALSHA", std::string(40, 'f'), "2", "k1", "k2", "a", "-1234.5"},
      RedisCommand(12, "word"),  // a count of two digits
      {std::string(1000, 'x')},
  };
  for (const RedisCommand& command : commands) {
    EXPECT_EQ(RedisConnection::Format(command), HiredisFormat(command)) << command.front().substr(0, 10);
  }
  EXPECT_EQ(RedisConnection::Format({"ZCOUNT", "set", "-inf", "(12"}), HiredisFormat({"ZCOUNT", "set", "-inf", "(12"}));
}

}  // namespace
}  // namespace snail::server
