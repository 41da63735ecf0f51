// The listening socket, the event loops and their threads, and a stop that lets requests finish.
#include "ScoreServer.h"

#include <sys/resource.h>
#include <sys/socket.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Board.h"
#include "ConnectionLimits.h"
#include "HttpSession.h"
#include "RequestStats.h"
#include "ServerLog.h"

namespace snail::server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// File descriptors kept free of connections: the database, Redis, the log, a retried accept.
constexpr rlim_t kSpareFiles = 64;
// The longest that Run waits after a stop for requests in progress.
constexpr auto kDrainLimit = std::chrono::seconds(5);
constexpr auto kRefusalLogEvery = std::chrono::seconds(10);

// Raises the soft open-files limit to the hard one and returns how many connections fit in it.
std::size_t ConnectionsTheFileLimitAllows(std::size_t wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    // If the raise is refused, the old soft limit stays in `limit` and the count is worked out
    // from that.
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY) return wanted;
  // A limit of 1024 leaves 1024 - 64 = 960 connections. At 128 or less half is taken instead, so
  // 100 gives 50: subtracting there would leave hardly any, or wrap around below 64 as the type is
  // unsigned.
  rlim_t room = limit.rlim_cur > 2 * kSpareFiles ? limit.rlim_cur - kSpareFiles : limit.rlim_cur / 2;
  return std::min<std::size_t>(wanted, static_cast<std::size_t>(room));
}

std::string AddressText(const tcp::endpoint& endpoint) {
  asio::ip::address address = endpoint.address();
  // A socket listening on IPv6 can report IPv4 peers in mapped form. Turning them back gives one
  // client one spelling, for the cap per address and for the look-up of trusted proxies.
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  return address.to_string();
}

// Opens, binds and listens; the port bound, or -1.
int Listen(tcp::acceptor& acceptor, const std::string& host, int port, bool reusePort) {
  boost::system::error_code error;
  // Takes a literal IP address only; a host name fails here, as nothing is resolved.
  asio::ip::address address = asio::ip::make_address(host, error);
  if (error) return -1;
  tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  acceptor.open(endpoint.protocol(), error);
  if (error) return -1;
  acceptor.set_option(tcp::acceptor::reuse_address(true), error);
  if (reusePort) {
    int on = 1;
    // Must come before bind, which is when the system decides whether the port may be shared.
    if (::setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0) return -1;
  }
  acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    // Leaves the acceptor not open, which is what Run tests before it accepts on the admin
    // listener. The close overwrites `error`, but the result is -1 either way.
    acceptor.close(error);
    return -1;
  }
  // Asked of the socket rather than taken from `port`, because with port 0 the system picks a free
  // one.
  return acceptor.local_endpoint().port();
}

}  // namespace

struct ScoreServer::Impl {
  Impl(ScoreRequests& requests, ServerLog& serverLog, int threads, HttpLimits limits)
      : log(serverLog),
        state{.requests = requests, .log = serverLog, .limits = limits},
        connections(ConnectionsTheFileLimitAllows(limits.maxConnections), limits.maxConnectionsPerAddress) {
    // Zero or a negative number of threads still gives one loop; the first context must exist for
    // the listeners below.
    for (int i = 0; i < std::max(threads, 1); ++i) {
      contexts.push_back(std::make_unique<asio::io_context>(1));
      // Keeps run() from returning while a loop has nothing to do, as a loop may wait long for its
      // first connection.
      guards.push_back(asio::make_work_guard(*contexts.back()));
      requests.board().ServeOn(*contexts.back());
    }
    // Both listeners and the retry timer live on the first loop, and so do their handlers. This is
    // why nextContext and the refusal counts need no lock.
    acceptor.emplace(*contexts.front());
    adminAcceptor.emplace(*contexts.front());
    retryTimer.emplace(*contexts.front());
  }

  // `admin`: the listener of --admin-bind, whose connections ask for the health check and metrics.
  void Accept(bool admin = false);
  void OnAccepted(boost::system::error_code error, tcp::socket socket, asio::io_context& context, bool admin);
  tcp::acceptor& Listener(bool admin) { return admin ? *adminAcceptor : *acceptor; }
  void NoteRefusal(ConnectionLimits::Refusal refusal);

  ServerLog& log;
  ServingState state;
  RequestStats* stats = nullptr;  // reading state.metrics
  ConnectionLimits connections;
  // Declared before the contexts and so destroyed after them. Handlers still pending die with
  // their context, and the seats they hold keep references to this relay.
  std::unique_ptr<RoomRelay> rooms;
  // One event loop per thread; a connection stays on the loop that took it.
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  // Declared after the contexts, like the acceptors and the timer, so that all of them are gone
  // before the loops they refer to.
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
  std::optional<tcp::acceptor> acceptor;
  std::optional<tcp::acceptor> adminAcceptor;  // open only with BindAdmin
  std::optional<asio::steady_timer> retryTimer;
  std::size_t nextContext = 0;
  bool bound = false;

  // Refusals are counted and logged at most once per kRefusalLogEvery, so a flood of connections
  // cannot flood the log.
  std::size_t refusedTotal = 0;
  std::size_t refusedAddress = 0;
  std::chrono::steady_clock::time_point lastRefusalLog{};

  // Guards `stop`, which Run waits for and Stop sets from another thread.
  std::mutex stopMutex;
  std::condition_variable stopRequested;
  bool stop = false;
  std::atomic<bool> runEnded = false;
};

void ScoreServer::Impl::Accept(bool admin) {
  // Loops take turns: with three, accepts go to 0, 1, 2 and 0 again. The loop is chosen before a
  // connection arrives, and both listeners draw from the same turn.
  asio::io_context& target = *contexts[nextContext];
  nextContext = (nextContext + 1) % contexts.size();
  // The new socket belongs to `target`, but this handler runs on the acceptor's own loop, the
  // first one.
  Listener(admin).async_accept(target, [this, &target, admin](boost::system::error_code error, tcp::socket socket) {
    OnAccepted(error, std::move(socket), target, admin);
  });
}

void ScoreServer::Impl::OnAccepted(boost::system::error_code error, tcp::socket socket, asio::io_context& context,
                                   bool admin) {
  // The second test catches an accept that had completed before the listener closed but whose
  // handler runs after. Returning without another Accept ends the chain for this listener.
  if (error == asio::error::operation_aborted || !Listener(admin).is_open()) return;
  if (error) {
    // Out of file descriptors or memory: wait a little rather than spin on the same error.
    log.Line("error: accepting a connection failed: " + error.message());
    retryTimer->expires_after(std::chrono::milliseconds(50));
    // The error code is ignored on purpose. Both listeners share the timer, and setting it again
    // cancels the earlier wait; that handler then accepts at once instead of leaving its listener
    // idle. After a stop the is_open test ends it.
    retryTimer->async_wait([this, admin](boost::system::error_code) {
      if (Listener(admin).is_open()) Accept(admin);
    });
    return;
  }
  boost::system::error_code ignored;
  // The peer may have gone already; the error is swallowed and the address is then that of an
  // empty endpoint.
  tcp::endpoint peer = socket.remote_endpoint(ignored);
  std::string address = AddressText(peer);
  ConnectionLimits::Refusal refusal;
  // A trusted proxy's connection counts against the client of each request it carries.
  bool proxied = state.trustedProxies.contains(address);
  std::optional<ConnectionLimits::Slot> slot =
      proxied ? connections.AdmitProxied(refusal) : connections.Admit(address, refusal);
  if (!slot) {
    NoteRefusal(refusal);
    // One short answer, without waiting for the peer; then the socket closes with `socket`.
    static constexpr char kBusy[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain; charset=utf-8\r\n"
        "Content-Length: 21\r\nConnection: close\r\n\r\ntoo many connections\n";
    ::send(socket.native_handle(), kBusy, sizeof kBusy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  } else {
    // Small answers and race messages go out at once instead of waiting to be joined with later
    // ones.
    socket.set_option(tcp::no_delay(true), ignored);
    auto session = std::make_shared<HttpSession>(context, std::move(socket), state, std::move(*slot), address,
                                                 HttpSession::Via{proxied, admin});
    // The session's loop may run on another thread, so it is started there and not from this
    // handler. The captured pointer keeps it alive until then.
    asio::post(context, [session] { session->Start(); });
  }
  // Reached after a refusal as well, so being over a cap does not stop the listener.
  Accept(admin);
}

void ScoreServer::Impl::NoteRefusal(ConnectionLimits::Refusal refusal) {
  (refusal == ConnectionLimits::Refusal::Total ? refusedTotal : refusedAddress) += 1;
  // The metric counts every refusal, also those whose log line is held back below.
  state.metrics.CountRefusedConnection(refusal == ConnectionLimits::Refusal::Total
                                           ? ServerMetrics::ConnectionRefusal::Total
                                           : ServerMetrics::ConnectionRefusal::Address);
  auto now = std::chrono::steady_clock::now();
  // Held back refusals stay in the counts for the next line. If one is logged at 0 s and others
  // come at 3, 8 and 12 s, the one at 12 s logs all three. No timer does this, so a remainder
  // waits for the next refusal.
  if (now - lastRefusalLog < kRefusalLogEvery) return;
  lastRefusalLog = now;
  log.Line("refused " + std::to_string(refusedAddress) + " connections over the cap of " +
           std::to_string(connections.perAddress()) + " per address and " + std::to_string(refusedTotal) +
           " over the cap of " + std::to_string(connections.total()) + " in all, since the last such line");
  refusedTotal = refusedAddress = 0;
}

ScoreServer::ScoreServer(ScoreRequests& requests, ServerLog& log, int threads, HttpLimits limits)
    : impl_(std::make_unique<Impl>(requests, log, threads, limits)) {}

ScoreServer::~ScoreServer() {
  // The stats read metrics that are destroyed with impl_, so they must let go first. They belong
  // to the caller and have to outlive this server.
  if (impl_->stats) impl_->stats->Unfollow();
}

void ScoreServer::ServeFiles(const std::filesystem::path& folder, const std::string& frameAncestors) {
  impl_->state.staticFiles = std::make_shared<StaticFiles>(folder, frameAncestors);
}

// Call before Run: the pointer in the shared state is set without a lock. A second call would
// destroy a relay that seats may still refer to.
void ScoreServer::ServeRooms(const RoomLimits& limits) {
  impl_->rooms = std::make_unique<RoomRelay>(impl_->log, limits);
  impl_->state.rooms = impl_->rooms.get();
}

void ScoreServer::Report(RequestStats& stats, ServerLog* accessLog) {
  stats.Follow(impl_->state.metrics);
  impl_->stats = &stats;
  impl_->state.accessLog = accessLog;
}

// The cap in force, which can be lower than the one asked for when the open-files limit is too
// small.
std::size_t ScoreServer::maxConnections() const { return impl_->connections.total(); }

void ScoreServer::TrustProxies(TrustedProxies proxies) { impl_->state.trustedProxies = std::move(proxies); }

ServerMetrics& ScoreServer::metrics() { return impl_->state.metrics; }

int ScoreServer::BindAdmin(const std::string& host, int port) {
  int bound = Listen(*impl_->adminAcceptor, host, port, false);
  // Set only when the bind worked, so a failed one leaves the admin side unseparated.
  impl_->state.separateAdmin = bound >= 0;
  return bound;
}

int ScoreServer::Bind(const std::string& host, int port, bool reusePort) {
  int bound = Listen(*impl_->acceptor, host, port, reusePort);
  impl_->bound = bound >= 0;
  return bound;
}

// Blocks the calling thread until Stop, and returns false at once when Bind was not called or
// failed.
bool ScoreServer::Run() {
  Impl& impl = *impl_;
  if (!impl.bound) {
    impl.runEnded = true;
    return false;
  }
  // Posted rather than called, so the first accept already runs on the first loop, like all later
  // ones.
  asio::post(*impl.contexts.front(), [&impl] {
    impl.Accept();
    if (impl.adminAcceptor->is_open()) impl.Accept(true);
  });
  std::vector<std::thread> loops;
  for (auto& context : impl.contexts) loops.emplace_back([&context] { context->run(); });

  {
    std::unique_lock lock(impl.stopMutex);
    // The condition is tested before waiting, so a Stop that came before Run got here is not lost.
    impl.stopRequested.wait(lock, [&impl] { return impl.stop; });
  }
  // No new connections; requests in progress get their answers, then the loops end.
  impl.state.stopping = true;
  // Acceptors and the timer may not be used from two threads at once, so they are closed on the
  // loop that runs them.
  asio::post(*impl.contexts.front(), [&impl] {
    boost::system::error_code ignored;
    impl.acceptor->close(ignored);
    impl.adminAcceptor->close(ignored);
    impl.retryTimer->cancel();
  });
  auto deadline = std::chrono::steady_clock::now() + kDrainLimit;
  // Polls until the requests in flight are done or the limit has passed; whatever is unfinished
  // then is dropped.
  while (impl.state.inFlight > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The work guards and open connections would keep the loops running, so without this the joins
  // below would never return.
  for (auto& context : impl.contexts) context->stop();
  for (std::thread& loop : loops) loop.join();
  impl.runEnded = true;
  return true;
}

// Only sets the flag and wakes Run; it does not wait for the requests to finish. It takes a lock,
// so it must not be called from a signal handler.
void ScoreServer::Stop() {
  std::lock_guard lock(impl_->stopMutex);
  impl_->stop = true;
  impl_->stopRequested.notify_all();
}

}  // namespace snail::server
