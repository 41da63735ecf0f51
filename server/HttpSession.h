// One client connection of the score server: reads requests within the limits, hands them to the
// score requests, and writes the answers, without ever waiting on a thread.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ConnectionLimits.h"
#include "ForwardedFor.h"
#include "RoomRelay.h"
#include "ScoreRequests.h"
#include "ScoreServer.h"
#include "ServerMetrics.h"
#include "StaticFiles.h"

namespace snail::server {

// What every connection of one server shares.
struct ServingState {
  ScoreRequests& requests;
  ServerLog& log;
  HttpLimits limits;
  std::atomic<int> inFlight = 0;  // requests handed to the score requests and not yet answered
  std::atomic<bool> stopping = false;
  // The folder served beside the scripts (--web), or none.
  std::shared_ptr<const StaticFiles> staticFiles{};
  // The rooms of two-phone races on "/rooms", or none.
  RoomRelay* rooms = nullptr;
  // Where each answered request is written (--access-log); none: not at all. Every one is counted
  // in `metrics`.
  ServerLog* accessLog = nullptr;
  ServerMetrics metrics{};
  TrustedProxies trustedProxies{};  // peers whose X-Forwarded-For names the client
  bool separateAdmin = false;       // /healthz and /metrics are answered on the admin listener only
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  // How the connection came: from a trusted proxy (its slot then follows each request's client),
  // and to the admin listener.
  struct Via {
    bool proxy = false;
    bool admin = false;
  };
  HttpSession(boost::asio::io_context& context, boost::asio::ip::tcp::socket socket, ServingState& state,
              ConnectionLimits::Slot slot, std::string peer, Via via);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;
  void Start();

 private:
  using Error = boost::system::error_code;

  void WaitForRequest();
  void ReadHead();
  void GatherHead();
  void ParseHead();
  void OnHead(Error error);
  void OnBody(Error error);
  // A problem with the head itself, or empty when it is within the limits.
  std::optional<Reply> HeadProblem() const;
  void Dispatch();
  // Behind a trusted proxy: takes the request's client as the peer, within its cap of connections;
  // false when it was refused.
  bool TakeForwardedClient();
  void ServeAdmin();
  // Hands the reply back to this connection's event loop, from whichever thread gives it.
  ScoreRequests::Answer AnswerHere();
  void Respond(Reply reply);
  void Refuse(int status, std::string text);
  void Write(Reply reply, bool keepAlive, unsigned version);
  void WriteFile(const std::string& path);
  // Hands the connection over to a room seat (a WebSocket upgrade of "/rooms").
  void StartRoom(const Query& query);
  void Send(bool keepAlive);
  void LogLine(int status, std::size_t bytes);
  void Close();

  boost::asio::io_context& context_;
  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
  ServingState& state_;
  ConnectionLimits::Slot slot_;
  std::string peer_;  // the client: the peer, or behind a trusted proxy the client it names
  const std::string proxy_;
  const Via via_;
  std::string method_;  // of the request being answered, for the log ("-" before it was read)
  std::string target_;
  bool scoreScript_ = false;
  std::optional<std::size_t> headLength_;  // the answer to a HEAD: the length its GET would send
  // For the request statistics and the access log.
  RequestKind kind_ = RequestKind::Other;
  unsigned version_ = 11;
  std::optional<std::chrono::steady_clock::time_point> started_;  // the request's first byte
};

}  // namespace snail::server
