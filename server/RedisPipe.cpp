// The pipelined, event-driven Redis connection of one serving loop, and its reconnection.
#include "RedisPipe.h"

#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <string_view>

#include "ServerLog.h"

namespace snail::server {

namespace asio = boost::asio;
using Error = boost::system::error_code;

void RedisPipe::ReaderDeleter::operator()(redisReader* reader) const { redisReaderFree(reader); }

namespace {

// The EVAL of `script` in place of the EVALSHA `command` names it by, with the same keys and
// arguments: "*N $7 EVALSHA $40 <sha>" becomes "*N $4 EVAL $<length> <script>".
std::string EvalOf(const std::string& command, const char* script) {
  constexpr std::string_view kEvalsha = "$7\r\nEVALSHA\r\n$40\r\n";
  std::size_t head = command.find("\r\n");
  std::size_t sha = head + 2 + kEvalsha.size();
  if (head == std::string::npos || command.compare(head + 2, kEvalsha.size(), kEvalsha) != 0 ||
      command.size() < sha + 42)
    return command;
  std::string_view body(script);
  std::string eval = command.substr(0, head + 2) + "$4\r\nEVAL\r\n$" + std::to_string(body.size()) + "\r\n";
  eval += body;
  eval.append(command, sha + 40);  // from the sha's CRLF on
  return eval;
}

}  // namespace

RedisPipe::RedisPipe(asio::io_context& context, asio::generic::stream_protocol::endpoint endpoint, int db,
                     std::string addressText, ServerLog& log, bool logLoss)
    : context_(context),
      endpoint_(std::move(endpoint)),
      db_(db),
      address_(std::move(addressText)),
      log_(log),
      socket_(context),
      retryTimer_(context),
      replyTimer_(context),
      logLoss_(logLoss) {}

RedisPipe::~RedisPipe() = default;

// Before the loop runs, so the first requests it serves find the connection under way.
void RedisPipe::Start() { Connect(); }

// Needs a pipe already owned by a shared_ptr, because shared_from_this keeps it alive until the
// handler has run. The handler carries the current generation_; if Lost has raised it meanwhile,
// the outcome belongs to an abandoned attempt and is ignored.
void RedisPipe::Connect() {
  connecting_ = true;
  socket_ = asio::generic::stream_protocol::socket(context_);
  socket_.async_connect(endpoint_, [self = shared_from_this(), generation = generation_](Error error) {
    if (generation == self->generation_) self->OnConnected(error);
  });
  WatchReplies();
}

void RedisPipe::OnConnected(Error error) {
  if (error) return Lost("cannot connect: " + error.message());
  connecting_ = false;
  connected_ = true;
  retryAfter_ = kFirstRetry;
  if (endpoint_.protocol().family() != AF_UNIX) {
    int on = 1;
    ::setsockopt(socket_.native_handle(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  reader_.reset(redisReaderCreate());
  if (db_ != 0) {
    // Before every command queued while connecting.
    outgoing_.insert(0, RedisConnection::Format({"SELECT", std::to_string(db_)}));
    awaiting_.push_front(Pending{nullptr,
                                 {},
                                 [this](const RedisReply* reply) {
                                   if (reply && reply->error()) Lost("refused its database: " + reply->text);
                                 },
                                 std::chrono::steady_clock::now()});
  }
  if (everConnected_ && logLoss_) log_.Line("connected to Redis at " + address_ + " again");
  everConnected_ = true;
  complained_ = false;
  Read();
  Flush();
}

void RedisPipe::Send(std::string formatted, const char* script, Done done) {
  if (!connected_ && !connecting_) return done(nullptr);  // away: fail at once rather than pile up
  outgoing_ += formatted;
  if (!script) formatted.clear();
  awaiting_.push_back(Pending{script, std::move(formatted), std::move(done), std::chrono::steady_clock::now()});
  FlushSoon();
  WatchReplies();
}

// Posted from the loop's own thread, the flush runs after the handlers already waiting there: the
// other requests that arrived in the same turn add their commands first.
void RedisPipe::FlushSoon() {
  if (flushQueued_ || writing_ || !connected_) return;
  flushQueued_ = true;
  asio::post(context_, [self = shared_from_this(), generation = generation_] {
    if (generation != self->generation_) return;
    self->flushQueued_ = false;
    self->Flush();
  });
}

void RedisPipe::Flush() {
  // One write at a time: async_write may need several partial writes, and a second one started
  // meanwhile could mix its bytes into the first. OnConnected and the write's completion call
  // Flush again, so nothing queued here is left behind.
  if (!connected_ || writing_ || outgoing_.empty()) return;
  writing_ = true;
  // The buffer of a write under way must not change, so new commands gather in outgoing_ while
  // inFlight_ is sent.
  inFlight_.swap(outgoing_);
  outgoing_.clear();
  asio::async_write(socket_, asio::buffer(inFlight_),
                    [self = shared_from_this(), generation = generation_](Error error, std::size_t) {
                      if (generation != self->generation_) return;
                      self->writing_ = false;
                      if (error) return self->Lost("sending: " + error.message());
                      self->inFlight_.clear();
                      self->Flush();
                    });
}

void RedisPipe::Read() {
  socket_.async_read_some(
      asio::buffer(readBuffer_), [self = shared_from_this(), generation = generation_](Error error, std::size_t n) {
        if (generation != self->generation_) return;
        if (error) return self->Lost(error == asio::error::eof ? "it closed the connection" : error.message());
        if (redisReaderFeed(self->reader_.get(), self->readBuffer_, n) != REDIS_OK)
          return self->Lost("an unreadable reply");
        for (;;) {
          void* raw = nullptr;
          if (redisReaderGetReply(self->reader_.get(), &raw) != REDIS_OK) return self->Lost("an unreadable reply");
          if (!raw) break;
          RedisReply reply = CopyReply(static_cast<redisReply*>(raw));
          freeReplyObject(raw);
          if (self->awaiting_.empty()) return self->Lost("a reply to nothing asked");
          Pending pending = std::move(self->awaiting_.front());
          self->awaiting_.pop_front();
          // Redis has forgotten the script (restarted, or SCRIPT FLUSH): the command did nothing,
          // so its EVAL runs it now, and loads the script for the next ones.
          if (reply.error() && reply.text.rfind("NOSCRIPT", 0) == 0 && pending.script) {
            self->Send(EvalOf(pending.command, pending.script), nullptr, std::move(pending.done));
            continue;
          }
          pending.done(&reply);
          if (generation != self->generation_) return;  // the reply's handler found it wanting
        }
        self->Read();
      });
}

// A command that waits longer than kTimeout for its reply, or for the connection it was queued
// on, ends the connection: a Redis that hangs is treated as one that is gone.
void RedisPipe::WatchReplies() {
  if (watching_ || awaiting_.empty()) return;
  watching_ = true;
  auto due = awaiting_.front().sent + kTimeout;
  replyTimer_.expires_at(due);
  // The error is not looked at: Lost cancels the timer only after raising generation_, so the
  // check below already stops a cancelled wait.
  replyTimer_.async_wait([self = shared_from_this(), generation = generation_](Error) {
    if (generation != self->generation_) return;
    self->watching_ = false;
    if (self->awaiting_.empty()) return;
    if (std::chrono::steady_clock::now() - self->awaiting_.front().sent >= kTimeout)
      return self->Lost("no reply within " + std::to_string(kTimeout.count()) + " ms");
    self->WatchReplies();
  });
}

void RedisPipe::Lost(const std::string& why) {
  if (!connected_ && !connecting_) return;
  ++generation_;
  bool wasConnected = connected_;
  connected_ = connecting_ = writing_ = watching_ = flushQueued_ = false;
  Error ignored;
  socket_.close(ignored);
  retryTimer_.cancel();
  replyTimer_.cancel();
  outgoing_.clear();
  inFlight_.clear();
  if ((wasConnected || !complained_) && logLoss_)
    log_.Line("error: Redis at " + address_ + ": " + why + "; answering with store errors until Redis is back");
  complained_ = true;
  std::deque<Pending> failed;
  failed.swap(awaiting_);
  for (Pending& pending : failed) pending.done(nullptr);
  RetryLater();
}

// Pauses double from 100 ms up to 2000 ms, and OnConnected resets them. The next pause is set
// before the attempt, so repeated failures lengthen it without further bookkeeping.
void RedisPipe::RetryLater() {
  retryTimer_.expires_after(retryAfter_);
  retryAfter_ = std::min(retryAfter_ * 2, kLongestRetry);
  retryTimer_.async_wait([self = shared_from_this(), generation = generation_](Error error) {
    if (!error && generation == self->generation_ && !self->connected_ && !self->connecting_) self->Connect();
  });
}

}  // namespace snail::server
