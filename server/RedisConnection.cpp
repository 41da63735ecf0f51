// The blocking hiredis calls behind RedisConnection.
#include "RedisConnection.h"

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include "ScoreStore.h"

namespace snail::server {

namespace {

// Runs commands on one Redis through hiredis, blocking up to the timeout, and throws StoreError
// when the connection fails. A command is formatted to protocol bytes, Pipeline queues a batch and
// reads one reply for each, and CopyReply turns these into values that outlive hiredis's own;
// Command is a batch of one. An error that Redis itself answers is returned as a reply, so callers
// must test for it.
timeval ToTimeval(std::chrono::milliseconds ms) {
  // 1500 ms becomes 1 second and 500000 microseconds.
  return timeval{static_cast<time_t>(ms.count() / 1000), static_cast<suseconds_t>(ms.count() % 1000 * 1000)};
}

}  // namespace

RedisReply CopyReply(const redisReply* reply) {
  RedisReply out;
  switch (reply->type) {
    case REDIS_REPLY_INTEGER:
      out.type = RedisReply::Type::Integer;
      out.integer = reply->integer;
      break;
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
    case REDIS_REPLY_ERROR:
      out.type = reply->type == REDIS_REPLY_STRING   ? RedisReply::Type::String
                 : reply->type == REDIS_REPLY_STATUS ? RedisReply::Type::Status
                                                     : RedisReply::Type::Error;
      // Copied by length, since a Redis string may contain zero bytes.
      out.text.assign(reply->str, reply->len);
      break;
    case REDIS_REPLY_ARRAY:
      out.type = RedisReply::Type::Array;
      out.items.reserve(reply->elements);
      // Recursion keeps nested arrays, such as those of CLUSTER SLOTS, in their shape.
      for (std::size_t i = 0; i < reply->elements; ++i) out.items.push_back(CopyReply(reply->element[i]));
      break;
    default:
      out.type = RedisReply::Type::Nil;
  }
  return out;
}

RedisConnection::RedisConnection(const StoreAddress& address, std::chrono::milliseconds timeout)
    : address_(address.Text()) {
  timeval tv = ToTimeval(timeout);
  context_.reset(address.kind == StoreAddress::Kind::RedisUnix
                     ? redisConnectUnixWithTimeout(address.path.c_str(), tv)
                     : redisConnectWithTimeout(address.host.c_str(), address.port, tv));
  // hiredis gives null when it cannot allocate; other failures come as a context with err set.
  if (!context_) throw StoreError("cannot reach Redis at " + address_ + ": out of memory");
  if (context_->err) throw StoreError("cannot reach Redis at " + address_ + ": " + context_->errstr);
  // The timeout given to the connect call covers connecting alone; this one bounds later reads and
  // writes.
  redisSetTimeout(context_.get(), tv);
  if (address.kind == StoreAddress::Kind::RedisTcp) redisEnableKeepAlive(context_.get());
  // A new connection starts in database 0, so SELECT is sent for others only.
  if (address.db != 0) {
    RedisReply selected = Command({"SELECT", std::to_string(address.db)});
    if (selected.error()) throw StoreError("Redis at " + address_ + " refused its database: " + selected.text);
  }
}

void RedisConnection::ContextDeleter::operator()(redisContext* context) const { redisFree(context); }

// Always throws, and its callers rely on that: they go on as if the failed step had worked.
void RedisConnection::Fail(const std::string& what) {
  std::string reason = context_ && context_->err ? context_->errstr : "the connection failed";
  if (reason.empty()) reason = "the connection failed";
  throw StoreError("Redis at " + address_ + ": " + what + ": " + reason);
}

namespace {

// "*<words>\r\n" and "$<length>\r\n<word>\r\n" for each word.
template <typename Words>
std::string FormatWords(const Words& words) {
  auto digits = [](std::size_t n) {
    std::size_t count = 1;
    while (n >= 10) n /= 10, ++count;
    return count;
  };
  // The exact size, so out is allocated once: 3 for "*" and the line end, 5 for "$" and two line
  // ends. GET ab takes 4 + 9 + 8 = 21 bytes.
  std::size_t size = 3 + digits(words.size());
  for (std::string_view word : words) size += 5 + digits(word.size()) + word.size();
  std::string out;
  out.reserve(size);
  out += '*';
  out += std::to_string(words.size());
  out += "\r\n";
  for (std::string_view word : words) {
    out += '$';
    out += std::to_string(word.size());
    out += "\r\n";
    out += word;
    out += "\r\n";
  }
  return out;
}

}  // namespace

std::string RedisConnection::Format(std::initializer_list<std::string_view> command) { return FormatWords(command); }

std::string RedisConnection::Format(const RedisCommand& command) { return FormatWords(command); }

std::vector<RedisReply> RedisConnection::Pipeline(std::span<const std::string> formatted) {
  if (!context_ || context_->err) Fail("not connected");
  // Appending only fills hiredis's buffer; the first redisGetReply below writes it out.
  for (const std::string& command : formatted)
    if (redisAppendFormattedCommand(context_.get(), command.data(), command.size()) != REDIS_OK) Fail("sending");
  std::vector<RedisReply> replies;
  replies.reserve(formatted.size());
  // Replies come in the order of the commands, so reply i answers command i. A failure midway
  // throws away the replies already read, though their commands have run.
  for (std::size_t i = 0; i < formatted.size(); ++i) {
    void* reply = nullptr;
    if (redisGetReply(context_.get(), &reply) != REDIS_OK || !reply) Fail("reading a reply");
    replies.push_back(CopyReply(static_cast<redisReply*>(reply)));
    freeReplyObject(reply);
  }
  return replies;
}

RedisReply RedisConnection::Command(const RedisCommand& command) {
  std::string formatted = Format(command);
  // front() is there because Pipeline returns one reply per command or throws.
  return std::move(Pipeline(std::span<const std::string>(&formatted, 1)).front());
}

}  // namespace snail::server
