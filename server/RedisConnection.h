// One connection to Redis (hiredis, blocking), and Redis's replies copied out of it.
#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "StoreAddress.h"

struct redisContext;
struct redisReply;

namespace snail::server {

struct RedisReply {
  enum class Type { Nil, Integer, String, Array, Status, Error };
  Type type = Type::Nil;
  long long integer = 0;
  std::string text;  // String, Status, Error
  std::vector<RedisReply> items;

  bool error() const { return type == Type::Error; }
};

// hiredis's reply, copied.
RedisReply CopyReply(const redisReply* reply);

// A command as its words; Format turns it into the bytes sent.
using RedisCommand = std::vector<std::string>;

// Used by one thread at a time. A failure of the connection throws StoreError, and the connection
// is then of no further use.
class RedisConnection {
 public:
  // Connects, waiting at most `timeout` for it and then for each reply; selects the database.
  // Throws StoreError ("cannot reach Redis at ...: reason").
  RedisConnection(const StoreAddress& address, std::chrono::milliseconds timeout);
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  // Redis's protocol of the command, built in one allocation: a request's command words are
  // mostly views of what exists already.
  static std::string Format(std::initializer_list<std::string_view> command);
  static std::string Format(const RedisCommand& command);

  // Sends the formatted commands back to back, then reads their replies, in order: one round trip.
  std::vector<RedisReply> Pipeline(std::span<const std::string> formatted);
  RedisReply Command(const RedisCommand& command);

  const std::string& address() const { return address_; }

 private:
  [[noreturn]] void Fail(const std::string& what);

  struct ContextDeleter {
    void operator()(redisContext* context) const;
  };
  std::string address_;
  std::unique_ptr<redisContext, ContextDeleter> context_;
};

}  // namespace snail::server
