// The read, answer and write cycle of one connection, with its deadlines and size limits.
#include "HttpSession.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "AccessLog.h"
#include "Board.h"
#include "RequestTarget.h"
#include "RoomSeat.h"
#include "ServerLog.h"
#include "UploadLimits.h"

namespace snail::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kMetricsText = "text/plain; version=0.0.4; charset=utf-8";
constexpr std::size_t kReadChunk = 4096;

std::string Text(beast::string_view text) { return std::string(text.data(), text.size()); }

// Where the head ends (just past its empty line), or npos while it has not all arrived.
std::size_t HeadEnd(std::string_view bytes) {
  std::size_t crlf = bytes.find("\r\n\r\n");
  std::size_t lf = bytes.find("\n\n");
  if (crlf != std::string_view::npos && (lf == std::string_view::npos || crlf < lf)) return crlf + 4;
  return lf == std::string_view::npos ? lf : lf + 2;
}

// A line of the head that starts with a blank continues the line before it (the obsolete folding).
bool HasFoldedLine(std::string_view head) {
  for (std::size_t at = head.find('\n'); at != std::string_view::npos && at + 1 < head.size();
       at = head.find('\n', at + 1))
    if (head[at + 1] == ' ' || head[at + 1] == '\t') return true;
  return false;
}

std::string_view Trimmed(beast::string_view text) {
  std::string_view view(text.data(), text.size());
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  return view;
}

// Headers every answer carries: no guessing of content types, and no address of the page sent on.
void SetSafetyHeaders(http::response<http::string_body>& response) {
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
}

}  // namespace

HttpSession::HttpSession(asio::io_context& context, asio::ip::tcp::socket socket, ServingState& state,
                         ConnectionLimits::Slot slot, std::string peer, Via via)
    : context_(context),
      stream_(std::move(socket)),
      // Room for a whole head and body: a head past its limit is refused before the buffer fills.
      buffer_(state.limits.maxHeadBytes + state.limits.maxBodyBytes + kReadChunk),
      state_(state),
      slot_(std::move(slot)),
      peer_(peer),
      proxy_(std::move(peer)),
      via_(via) {
  state_.metrics.ConnectionOpened();
}

HttpSession::~HttpSession() { state_.metrics.ConnectionClosed(); }

// The session must already be owned by a shared_ptr, because the first read calls
// shared_from_this.
void HttpSession::Start() { WaitForRequest(); }

// The idle wait for a request's first byte has its own deadline; the head's starts with that byte.
void HttpSession::WaitForRequest() {
  method_ = "-";
  target_ = "-";
  scoreScript_ = false;
  kind_ = RequestKind::Other;
  started_.reset();
  if (state_.stopping) return Close();
  if (buffer_.size() > 0) return ReadHead();  // the client sent its next request already
  stream_.expires_after(state_.limits.idleTimeout);
  stream_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this()](Error error, std::size_t n) {
    if (error) return self->Close();  // gone, or idle too long: nothing to answer
    self->buffer_.commit(n);
    self->ReadHead();
  });
}

// The head is gathered whole before it is parsed, so its raw lines can be checked: the parser
// would join a folded line to the one before it, and a proxy in front might not.
void HttpSession::ReadHead() {
  started_ = std::chrono::steady_clock::now();
  stream_.expires_after(state_.limits.headTimeout);
  GatherHead();
}

void HttpSession::GatherHead() {
  std::string_view bytes(static_cast<const char*>(buffer_.data().data()), buffer_.size());
  std::size_t end = HeadEnd(bytes);
  if (end == std::string_view::npos && bytes.size() <= state_.limits.maxHeadBytes) {
    stream_.async_read_some(buffer_.prepare(kReadChunk), [self = shared_from_this()](Error error, std::size_t n) {
      if (error == beast::error::timeout) {
        self->LogLine(408, 0);
        return self->Close();
      }
      if (error) return self->Close();
      self->buffer_.commit(n);
      self->GatherHead();
    });
    return;
  }
  if (end != std::string_view::npos && HasFoldedLine(bytes.substr(0, end))) return Refuse(400, "folded header line");
  ParseHead();  // a head past its limit is refused there
}

void HttpSession::ParseHead() {
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(state_.limits.maxHeadBytes));
  parser_->body_limit(state_.limits.maxBodyBytes);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](Error error, std::size_t) { self->OnHead(error); });
}

void HttpSession::OnHead(Error error) {
  if (error == http::error::header_limit) return Refuse(431, "request head too large");
  // Can already happen at the head, when its Content-Length announces more than the limit.
  if (error == http::error::body_limit) return Refuse(413, "request body too large");
  if (error == beast::error::timeout) {
    LogLine(408, 0);  // the stream closed the socket: there is no one to answer
    return Close();
  }
  // The client has gone or the operation was cancelled, so the session ends without an answer or a
  // log line. These cases must come before the general one below, which answers 400.
  if (error == http::error::end_of_stream || error == asio::error::eof || error == asio::error::connection_reset ||
      error == asio::error::operation_aborted)
    return Close();
  if (error) return Refuse(400, "bad request");
  if (auto problem = HeadProblem()) return Refuse(problem->status, problem->body);
  // A request without a body is complete once its head is parsed, and no further read is started.
  if (parser_->is_done()) return Dispatch();
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](Error bodyError, std::size_t) { self->OnBody(bodyError); });
}

void HttpSession::OnBody(Error error) {
  if (error == http::error::body_limit) return Refuse(413, "request body too large");
  if (error == beast::error::timeout) {
    LogLine(408, 0);
    return Close();
  }
  if (error) return Close();
  Dispatch();
}

std::optional<Reply> HttpSession::HeadProblem() const {
  const auto& request = parser_->get();
  const HttpLimits& limits = state_.limits;
  if (request.target().size() + request.method_string().size() + 11 > limits.maxLineBytes)
    return Reply{414, "request line too long"};
  std::size_t fields = 0;
  for (const auto& field : request) {
    if (++fields > limits.maxHeaderFields) return Reply{431, "too many header lines"};
    if (field.name_string().size() + field.value().size() + 4 > limits.maxLineBytes)
      return Reply{431, "header line too long"};
  }
  // A body framed in a way this server does not read the same as every proxy could carry a second
  // request inside it: only plain chunking is taken, and never together with a length.
  auto [coding, codingEnd] = request.equal_range(http::field::transfer_encoding);
  if (coding != codingEnd) {
    if (std::next(coding) != codingEnd || !beast::iequals(Trimmed(coding->value()), "chunked"))
      return Reply{400, "unsupported transfer coding"};
    if (request.count(http::field::content_length) > 0)
      return Reply{400, "Transfer-Encoding together with Content-Length"};
  }
  return std::nullopt;
}

void HttpSession::Dispatch() {
  const auto& request = parser_->get();
  method_ = Text(request.method_string());
  std::string rawTarget = Text(request.target());
  RequestTarget target = ParseTarget(rawTarget);
  // The health check and the metrics: on the admin listener alone when there is one.
  bool adminPath = target.path == "/healthz" || target.path == "/metrics";
  bool admin = via_.admin || (adminPath && !state_.separateAdmin);

  using Handler = void (ScoreRequests::*)(const Query&, ScoreRequests::Answer);
  Handler handler = nullptr;
  bool uploading = target.path == "/AddScore.php";
  if (target.path == "/TopScores.php")
    handler = &ScoreRequests::TopScores;
  else if (target.path == "/GetRank.php")
    handler = &ScoreRequests::GetRank;
  bool deleting = target.path == "/DeleteRecords.php";
  kind_ = admin && adminPath ? (target.path == "/healthz" ? RequestKind::Health : RequestKind::Metrics)
          : admin            ? RequestKind::Other
          : uploading        ? RequestKind::AddScore
          : handler == &ScoreRequests::TopScores ? RequestKind::TopScores
          : handler == &ScoreRequests::GetRank   ? RequestKind::GetRank
          : deleting                             ? RequestKind::DeleteRecords
          : state_.staticFiles                   ? RequestKind::File
                                                 : RequestKind::Other;
  version_ = request.version();
  // The queries of the score scripts hold a name, a score or a count, none of them secret, and
  // the upload's signature is redacted; other queries (someone passing the admin token there) and
  // the Authorization header are never written.
  scoreScript_ = !admin && (handler != nullptr || uploading);
  target_ = scoreScript_ ? LoggedTarget(rawTarget) : target.path;
  if (via_.proxy && !TakeForwardedClient()) return;

  if (admin && !adminPath) return Respond(Reply{404, "only /healthz and /metrics are served here\n"});
  if (admin && request.method() != http::verb::get) return Respond(Reply{405, "only GET is served\n"});
  if (admin) return ServeAdmin();
  if (target.path == "/rooms" && state_.rooms) return StartRoom(target.query);
  if (!scoreScript_ && !deleting && state_.staticFiles) return WriteFile(target.path);
  if (!scoreScript_ && !deleting) return Respond(Reply{404, "no such script\n"});
  if (request.method() != http::verb::get) return Respond(Reply{405, "only GET is served\n"});

  ScoreRequests::Answer answer = AnswerHere();
  if (deleting)
    state_.requests.DeleteRecords(Text(request[http::field::authorization]), std::move(answer));
  else if (uploading)
    state_.requests.AddScore(target.query, std::move(answer), [self = shared_from_this()](std::function<void()> step) {
      asio::post(self->context_, std::move(step));
    });
  else
    (state_.requests.*handler)(target.query, std::move(answer));
}

ScoreRequests::Answer HttpSession::AnswerHere() {
  ++state_.inFlight;
  // Reads of the embedded board answer at once, on this thread; everything else answers from a
  // store's thread and comes back to this connection's event loop.
  return [self = shared_from_this()](Reply reply) {
    if (self->context_.get_executor().running_in_this_thread()) {
      --self->state_.inFlight;
      return self->Respond(std::move(reply));
    }
    asio::post(self->context_, [self, reply = std::move(reply)]() mutable {
      --self->state_.inFlight;
      self->Respond(std::move(reply));
    });
  };
}

bool HttpSession::TakeForwardedClient() {
  // The last X-Forwarded-For line is the nearest proxy's.
  std::string_view forwarded;
  for (const auto& field : parser_->get())
    if (beast::iequals(field.name_string(), "X-Forwarded-For")) forwarded = field.value();
  std::string client = ForwardedClient(proxy_, forwarded, state_.trustedProxies);
  bool admitted = slot_.MoveTo(client);
  peer_ = std::move(client);
  if (!admitted) {
    state_.metrics.CountRefusedConnection(ServerMetrics::ConnectionRefusal::Address);
    Refuse(503, "too many connections");
    return false;
  }
  return true;
}

// The health check asks the board for its best score: that answers only while the store does. A
// server that is stopping says so too, so a load balancer sends no more.
void HttpSession::ServeAdmin() {
  if (kind_ == RequestKind::Metrics) {
    const UploadLimits* limits = state_.requests.uploadLimits();
    return Respond(Reply{200, state_.metrics.Text(limits ? limits->refused() : 0)});
  }
  if (state_.stopping) return Respond(Reply{503, "stopping\n"});
  state_.requests.board().Top(1, [answer = AnswerHere(), &metrics = state_.metrics](const TopAnswer& top) {
    if (!top.failed) return answer(Reply{200, "ok\n"});
    metrics.CountStoreError();
    answer(Reply{503, "the store does not answer\n"});
  });
}

void HttpSession::StartRoom(const Query& query) {
  if (!beast::websocket::is_upgrade(parser_->get())) return Respond(Reply{426, "rooms are reached over a WebSocket\n"});
  RoomSeat::Ask ask;
  ask.host = query.contains("host");
  if (auto join = query.find("join"); join != query.end()) ask.code = join->second;
  LogLine(101, 0);
  auto seat = std::make_shared<RoomSeat>(std::move(stream_), *state_.rooms, state_.log, state_.metrics,
                                         std::move(slot_), peer_);
  seat->Start(parser_->release(), std::move(ask));
}

void HttpSession::WriteFile(const std::string& path) {
  const auto& request = parser_->get();
  const bool head = request.method() == http::verb::head;
  if (request.method() != http::verb::get && !head) return Respond(Reply{405, "only GET and HEAD are served\n"});
  std::optional<StaticFile> file = state_.staticFiles->Find(path, Text(request[http::field::if_none_match]),
                                                            Text(request[http::field::accept_encoding]));
  if (!file) return Respond(Reply{404, "no such file\n"});
  LogLine(file->status, file->body.size());
  response_ = {};
  response_.version(request.version());
  response_.result(static_cast<unsigned>(file->status));
  response_.set(http::field::content_type, file->contentType);
  response_.set(http::field::cache_control, file->cacheControl);
  response_.set(http::field::etag, file->etag);
  response_.set(http::field::vary, "Accept-Encoding");
  if (!file->contentEncoding.empty()) response_.set(http::field::content_encoding, file->contentEncoding);
  SetSafetyHeaders(response_);
  response_.set("Content-Security-Policy", state_.staticFiles->contentSecurityPolicy());
  response_.body() = std::move(file->body);
  // HEAD: the very header of the GET, with its length, and no body.
  if (head && file->status == 200) headLength_ = response_.body().size();
  Send(request.keep_alive() && !state_.stopping);
}

void HttpSession::Respond(Reply reply) {
  const auto& request = parser_->get();
  // A server that is stopping answers the current request but does not keep the connection for
  // another.
  Write(std::move(reply), request.keep_alive() && !state_.stopping, request.version());
}

// Closes the connection because the rest of the refused request may still be unread and would be
// taken for the next one. The version is fixed at HTTP/1.1, since the head may not have been
// parsed far enough to give one.
void HttpSession::Refuse(int status, std::string text) { Write(Reply{status, std::move(text) + "\n"}, false, 11); }

void HttpSession::Write(Reply reply, bool keepAlive, unsigned version) {
  LogLine(reply.status, reply.body.size());
  response_ = {};
  response_.version(version);
  response_.result(static_cast<unsigned>(reply.status));
  response_.set(http::field::content_type, kind_ == RequestKind::Metrics ? kMetricsText : kText);
  if (kind_ == RequestKind::Health || kind_ == RequestKind::Metrics)
    response_.set(http::field::cache_control, "no-store");
  SetSafetyHeaders(response_);
  response_.body() = std::move(reply.body);
  Send(keepAlive);
}

void HttpSession::Send(bool keepAlive) {
  response_.keep_alive(keepAlive);
  response_.prepare_payload();
  if (headLength_) {
    response_.body().clear();
    response_.content_length(*headLength_);
    headLength_.reset();
  }
  stream_.expires_after(state_.limits.writeTimeout);
  http::async_write(stream_, response_, [self = shared_from_this(), keepAlive](Error error, std::size_t) {
    if (error || !keepAlive) return self->Close();
    self->WaitForRequest();
  });
}

void HttpSession::LogLine(int status, std::size_t bytes) {
  std::optional<std::chrono::nanoseconds> answered;
  if (started_) answered = std::chrono::steady_clock::now() - *started_;
  state_.metrics.CountRequest(kind_, status, answered);
  if (state_.accessLog)
    state_.accessLog->Raw(CommonLogLine(peer_, method_, target_, version_, status, bytes,
                                        answered.value_or(std::chrono::nanoseconds(0)),
                                        std::chrono::system_clock::now()));
}

void HttpSession::Close() {
  Error ignored;
  // Errors are ignored because the peer may already be gone, and the socket is closed in either
  // case.
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  stream_.close();
}

}  // namespace snail::server
