// One Redis connection driven by one of the server's event loops: the requests served on that loop
// send their commands through it and get their replies on the same thread, with no hand-over to
// another thread. The commands of the requests one turn of the loop serves go out together, in one
// write after that turn, as do those that arrive while a write is on its way (pipelining); a lost
// connection is made again with growing pauses, and meanwhile commands fail at once.
#pragma once

#include <boost/asio/generic/stream_protocol.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "RedisConnection.h"

struct redisReader;

namespace snail::server {

class ServerLog;

class RedisPipe : public std::enable_shared_from_this<RedisPipe> {
 public:
  // The reply, or nullptr when Redis could not be reached, did not answer within kTimeout, or the
  // connection broke before the reply came (the command may or may not have run).
  using Done = std::function<void(const RedisReply* reply)>;

  // `endpoint` is Redis's socket; `db` its database; `addressText` names it in the log. `logLoss`
  // false: losing and regaining the connection is left to the caller to tell (a read replica's).
  RedisPipe(boost::asio::io_context& context, boost::asio::generic::stream_protocol::endpoint endpoint, int db,
            std::string addressText, ServerLog& log, bool logLoss = true);
  ~RedisPipe();
  RedisPipe(const RedisPipe&) = delete;
  RedisPipe& operator=(const RedisPipe&) = delete;

  // Connects for the first time; later connections are made by the pipe itself.
  void Start();

  // Only on the pipe's own loop. `script`, when `formatted` is the EVALSHA of a script, is its body:
  // if Redis answers NOSCRIPT (a script it has forgotten since a restart), the command is sent
  // again as its EVAL, so the request still runs.
  void Send(std::string formatted, const char* script, Done done);

  boost::asio::io_context& context() { return context_; }

  static constexpr std::chrono::milliseconds kTimeout{2000};
  static constexpr std::chrono::milliseconds kFirstRetry{100};
  static constexpr std::chrono::milliseconds kLongestRetry{2000};

 private:
  struct Pending {
    const char* script = nullptr;
    std::string command;  // kept only with a script
    Done done;
    std::chrono::steady_clock::time_point sent;
  };
  struct ReaderDeleter {
    void operator()(redisReader* reader) const;
  };

  void Connect();
  void OnConnected(boost::system::error_code error);
  // After the loop's turn: every command sent in it goes in one write.
  void FlushSoon();
  void Flush();
  void Read();
  // Closes the connection (or the attempt), fails every command waiting, and tries again later.
  void Lost(const std::string& why);
  void RetryLater();
  void WatchReplies();

  boost::asio::io_context& context_;
  boost::asio::generic::stream_protocol::endpoint endpoint_;
  int db_;
  std::string address_;
  ServerLog& log_;

  boost::asio::generic::stream_protocol::socket socket_;
  boost::asio::steady_timer retryTimer_;
  boost::asio::steady_timer replyTimer_;
  std::unique_ptr<redisReader, ReaderDeleter> reader_;
  unsigned generation_ = 0;  // of the socket: completions of an older one are ignored
  bool connected_ = false;
  bool connecting_ = false;
  bool everConnected_ = false;
  bool logLoss_;
  bool complained_ = false;  // the loss is logged once, not every failed attempt after it
  bool writing_ = false;
  bool flushQueued_ = false;
  bool watching_ = false;
  std::chrono::milliseconds retryAfter_ = kFirstRetry;
  std::string outgoing_;          // formatted commands not yet handed to the socket
  std::string inFlight_;          // the bytes of the write under way
  std::deque<Pending> awaiting_;  // in the order of their replies
  char readBuffer_[16 * 1024];
};

}  // namespace snail::server
