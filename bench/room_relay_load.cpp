// Many two-phone races at once through one running snail-score-server's room relay, over loopback:
// each pair hosts a room, joins it by the code the relay gives, and both seats then send a race's
// messages (its own snail 15 times a second and two reports, race-sized, as RoomRace does) for a
// fixed time. Prints one JSON object: the rooms held, messages relayed a second, the relay's latency
// (one seat's send to the other seat's receive: median, p99), refusals and closures by reason, and
// the server process's CPU and private memory (from /proc) per room. scripts/bench-rooms runs it.
//   room_relay_load --port N [--pairs N] [--seconds S] [--server-pid PID] [--threads N]
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "online/RaceMessage.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Error = boost::system::error_code;

struct Options {
  unsigned short port = 0;
  int pairs = 10;
  double seconds = 20;  // measured, after every pair is seated and a warm-up
  double warmup = 2;
  int serverPid = 0;  // 0: no CPU or memory figures
  int threads = 4;    // the load's own event loops
  int opening = 16;   // pairs being seated at once, per event loop
};

// A seat's second of a race: 15 snapshots of its snail and 2 reports, as the link carries them
// (the link's kind byte for a game message, then the message).
constexpr int kMessagesPerSecond = 17;
constexpr int kMicrosecondsBetweenMessages = 1'000'000 / kMessagesPerSecond;
std::string OnLink(const snail::RaceMessage& message) { return '\x01' + message.Encode(); }
const std::string kSnapshot = OnLink({7, 600, 6, 12, snail::race_message::Snapshot{321.5f, 400, {}, 0}});
const std::string kReport = OnLink({8, 601, 6, 12, snail::race_message::BarStopped{2}});
const std::string& MessageNumber(std::uint64_t n) {
  const std::uint64_t second = n % kMessagesPerSecond;
  return second == 5 || second == 13 ? kReport : kSnapshot;
}

// The run's moments, shared by every loop; a seat stops sending at `stop`.
struct Moments {
  std::atomic<Clock::rep> windowStart{Clock::time_point::max().time_since_epoch().count()};
  std::atomic<Clock::rep> windowEnd{Clock::time_point::max().time_since_epoch().count()};
  std::atomic<Clock::rep> stop{Clock::time_point::max().time_since_epoch().count()};
  static Clock::time_point At(const std::atomic<Clock::rep>& t) { return Clock::time_point(Clock::duration(t.load())); }
  static void Set(std::atomic<Clock::rep>& t, Clock::time_point at) { t = at.time_since_epoch().count(); }
  bool InWindow(Clock::time_point t) const { return t >= At(windowStart) && t < At(windowEnd); }
};

// What one event loop saw; added up once the loops are done.
struct Tally {
  std::vector<double> latencyMs;
  std::uint64_t relayed = 0;  // sent in the window and heard across
  std::map<std::string, int> refused;
  std::map<std::string, int> closed;
};

struct Counts {
  std::atomic<int> settled{0};  // pairs seated or refused
  std::atomic<int> held{0};     // rooms with both seats racing
};

// One room: the host's seat 0 and the guest's seat 1, both on one event loop.
class Pair : public std::enable_shared_from_this<Pair> {
 public:
  Pair(std::size_t index, asio::io_context& io, const tcp::endpoint& server, const Moments& moments, Tally& tally,
       Counts& counts)
      : index_(index), server_(server), moments_(moments), tally_(tally), counts_(counts), seats_{Seat(io), Seat(io)} {}

  // Hosts, joins by the code, and races; `settled` once both are seated or the room was refused.
  void Open(std::function<void()> settled) {
    settled_ = std::move(settled);
    Connect(0, "/rooms?host", [this] {
      Hear(0, "room ???? 0", [this](const std::string& words) {
        const std::string code = words.substr(5, 4);
        Connect(1, "/rooms?join=" + code, [this, code] {
          Hear(1, "room " + code + " 1", [this](const std::string&) {
            Hear(1, "peer joined",
                 [this](const std::string&) { Hear(0, "peer joined", [this](const std::string&) { Race(); }); });
          });
        });
      });
    });
  }

 private:
  struct Seat {
    explicit Seat(asio::io_context& io) : ws(io), timer(io) {}
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer in;
    asio::steady_timer timer;
    std::deque<Clock::time_point> sentAt;  // of messages the other seat has yet to hear
    std::uint64_t sent = 0;
    Clock::time_point nextSend;
  };

  // Past the race's end the relay's closing words and closed seats are expected.
  bool Over() const { return Clock::now() >= Moments::At(moments_.stop); }

  void Connect(std::size_t seat, std::string target, std::function<void()> next) {
    seats_[seat].ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    beast::get_lowest_layer(seats_[seat].ws)
        .async_connect(server_, [self = shared_from_this(), seat, target = std::move(target),
                                 next = std::move(next)](Error error) {
          if (error) return self->Fail("connect: " + error.message());
          self->seats_[seat].ws.async_handshake("127.0.0.1:" + std::to_string(self->server_.port()), target,
                                                [self, next](Error shaken) {
                                                  if (shaken) return self->Fail("handshake: " + shaken.message());
                                                  next();
                                                });
        });
  }

  // The relay's next words to `seat`, which must be `expected` (where each '?' stands for any letter).
  void Hear(std::size_t seat, std::string expected, std::function<void(const std::string&)> next) {
    seats_[seat].ws.async_read(seats_[seat].in, [self = shared_from_this(), seat, expected = std::move(expected),
                                                 next = std::move(next)](Error error, std::size_t) {
      Seat& s = self->seats_[seat];
      if (error) return self->Fail("seating: " + error.message());
      std::string words = beast::buffers_to_string(s.in.data());
      s.in.consume(s.in.size());
      const bool asExpected = words.size() == expected.size() &&
                              std::equal(words.begin(), words.end(), expected.begin(),
                                         [](char heard, char wanted) { return heard == wanted || wanted == '?'; });
      if (!s.ws.got_text() || !asExpected) return self->Fail(words);
      next(words);
    });
  }

  void Fail(const std::string& reason) {
    if (failed_) return;
    failed_ = true;
    for (Seat& s : seats_) {
      s.timer.cancel();
      beast::get_lowest_layer(s.ws).close();
    }
    if (racing_) {
      --counts_.held;
      ++tally_.closed[reason];
    } else {
      ++tally_.refused[reason];
      Settle();
    }
  }

  void Settle() {
    ++counts_.settled;
    if (settled_) std::exchange(settled_, nullptr)();
  }

  void Race() {
    racing_ = true;
    ++counts_.held;
    Settle();
    for (std::size_t seat = 0; seat < 2; ++seat) {
      // Each seat's clock starts at its own moment within the first message's period, as phones' do.
      seats_[seat].nextSend =
          Clock::now() + std::chrono::microseconds(static_cast<long>(
                             (7919 * index_ + 29411 * seat) % static_cast<std::size_t>(kMicrosecondsBetweenMessages)));
      Read(seat);
      Send(seat);
    }
  }

  void Send(std::size_t seat) {
    seats_[seat].timer.expires_at(seats_[seat].nextSend);
    seats_[seat].timer.async_wait([self = shared_from_this(), seat](Error error) {
      Seat& s = self->seats_[seat];
      if (error || self->failed_) return;
      if (self->Over()) {
        // The host leaves first; the relay tells the guest "peer left" and closes its seat.
        if (seat == 0) s.ws.async_close(websocket::close_code::normal, [self](Error) {});
        return;
      }
      s.sentAt.push_back(Clock::now());
      s.ws.binary(true);
      s.ws.async_write(asio::buffer(MessageNumber(s.sent++)), [self, seat](Error written, std::size_t) {
        if (written) {
          if (!self->Over()) self->Fail("send: " + written.message());
          return;
        }
        self->seats_[seat].nextSend += std::chrono::microseconds(kMicrosecondsBetweenMessages);
        self->Send(seat);
      });
    });
  }

  void Read(std::size_t seat) {
    seats_[seat].ws.async_read(seats_[seat].in, [self = shared_from_this(), seat](Error error, std::size_t) {
      Seat& s = self->seats_[seat];
      Seat& across = self->seats_[1 - seat];
      const bool over = self->Over();
      if (error) {
        if (!over) self->Fail("race: " + error.message());
        return;
      }
      const Clock::time_point now = Clock::now();
      const bool words = s.ws.got_text();
      const std::string text = words ? beast::buffers_to_string(s.in.data()) : std::string();
      s.in.consume(s.in.size());
      if (words) {
        if (!over) return self->Fail("race: the relay said \"" + text + "\"");
      } else if (!across.sentAt.empty()) {
        // Messages arrive in order, so this one was the oldest the other seat sent.
        const Clock::time_point sentAt = across.sentAt.front();
        across.sentAt.pop_front();
        if (self->moments_.InWindow(sentAt)) {
          ++self->tally_.relayed;
          self->tally_.latencyMs.push_back(std::chrono::duration<double, std::milli>(now - sentAt).count());
        }
      }
      self->Read(seat);
    });
  }

  std::size_t index_;
  tcp::endpoint server_;
  const Moments& moments_;
  Tally& tally_;
  Counts& counts_;
  std::array<Seat, 2> seats_;
  std::function<void()> settled_;
  bool racing_ = false;
  bool failed_ = false;
};

// CPU seconds (user and system) the process has used so far; NaN once it is gone.
double CpuSeconds(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line) || line.rfind(')') == std::string::npos) return std::nan("");
  // The fields after the command's name (which may hold spaces) in parentheses: utime and stime
  // are the 12th and 13th of them.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && rest >> field; ++i)
    if (i >= 12) ticks += std::strtod(field.c_str(), nullptr);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Private_Clean + Private_Dirty of the process, in KB; NaN once it is gone.
double PrivateKb(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
  if (!file) return std::nan("");
  std::string key;
  double kb = 0, total = 0;
  while (file >> key) {
    if (key == "Private_Clean:" || key == "Private_Dirty:") {
      file >> kb;
      total += kb;
    }
    file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return total;
}

double Quantile(std::vector<double>& values, double q) {
  if (values.empty()) return 0;
  auto at = values.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    int whole = 0;
    const bool isWhole =
        std::from_chars(value.data(), value.data() + value.size(), whole).ptr == value.data() + value.size();
    if (name == "--port" && isWhole && whole > 0 && whole < 65536)
      options.port = static_cast<unsigned short>(whole);
    else if (name == "--pairs" && isWhole && whole > 0)
      options.pairs = whole;
    else if (name == "--seconds" && isWhole && whole > 0)
      options.seconds = whole;
    else if (name == "--server-pid" && isWhole && whole > 0)
      options.serverPid = whole;
    else if (name == "--threads" && isWhole && whole > 0)
      options.threads = whole;
    else
      return false;
  }
  return argc % 2 == 1 && options.port != 0;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::cerr << "usage: room_relay_load --port N [--pairs N] [--seconds S] [--server-pid PID] [--threads N]\n";
    return 2;
  }
  const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), options.port);
  const double privateBeforeKb = options.serverPid ? PrivateKb(options.serverPid) : 0;

  Moments moments;
  Counts counts;
  std::vector<std::unique_ptr<asio::io_context>> loops;
  std::vector<Tally> tallies(static_cast<std::size_t>(options.threads));
  std::vector<std::deque<std::shared_ptr<Pair>>> waiting(tallies.size());
  for (int i = 0; i < options.threads; ++i) loops.push_back(std::make_unique<asio::io_context>(1));
  for (int i = 0; i < options.pairs; ++i) {
    const auto loop = static_cast<std::size_t>(i % options.threads);
    waiting[loop].push_back(
        std::make_shared<Pair>(static_cast<std::size_t>(i), *loops[loop], server, moments, tallies[loop], counts));
  }
  // Each loop seats its pairs a few at a time, the next as soon as one is settled.
  std::function<void(std::size_t)> openNext = [&](std::size_t loop) {
    if (waiting[loop].empty()) return;
    std::shared_ptr<Pair> pair = std::move(waiting[loop].front());
    waiting[loop].pop_front();
    pair->Open([&openNext, loop] { openNext(loop); });
  };
  const Clock::time_point opening = Clock::now();
  std::vector<std::thread> threads;
  for (std::size_t loop = 0; loop < loops.size(); ++loop) {
    for (int i = 0; i < options.opening; ++i) asio::post(*loops[loop], [&openNext, loop] { openNext(loop); });
    threads.emplace_back([&loops, loop] { loops[loop]->run(); });
  }

  while (counts.settled < options.pairs) Sleep(0.01);
  const double openSeconds = std::chrono::duration<double>(Clock::now() - opening).count();
  Sleep(options.warmup);
  const double cpuBefore = options.serverPid ? CpuSeconds(options.serverPid) : 0;
  const int heldAtStart = counts.held;
  const Clock::time_point windowStart = Clock::now();
  Moments::Set(moments.windowStart, windowStart);
  Sleep(options.seconds);
  const Clock::time_point windowEnd = Clock::now();
  Moments::Set(moments.windowEnd, windowEnd);
  const double seconds = std::chrono::duration<double>(windowEnd - windowStart).count();
  const double cpu = options.serverPid ? CpuSeconds(options.serverPid) - cpuBefore : 0;
  const double privateKb = options.serverPid ? PrivateKb(options.serverPid) : 0;
  const int held = counts.held;
  // A moment for the last messages of the window to arrive, then every seat stops.
  Sleep(0.5);
  Moments::Set(moments.stop, Clock::now());
  // Every room ends as the hosts leave; a loop still busy after a while is stopped.
  for (auto& loop : loops)
    for (int i = 0; i < 1000 && !loop->stopped(); ++i) Sleep(0.01);
  for (auto& loop : loops) loop->stop();
  for (std::thread& thread : threads) thread.join();

  Tally all;
  for (Tally& tally : tallies) {
    all.latencyMs.insert(all.latencyMs.end(), tally.latencyMs.begin(), tally.latencyMs.end());
    all.relayed += tally.relayed;
    for (const auto& [reason, n] : tally.refused) all.refused[reason] += n;
    for (const auto& [reason, n] : tally.closed) all.closed[reason] += n;
  }
  const double rooms = std::max(held, 1);
  nlohmann::json report = {
      {"pairs", options.pairs},
      {"rooms_held", held},
      {"rooms_held_at_start", heldAtStart},
      {"seated_s", openSeconds},
      {"message_bytes", {kReport.size(), kSnapshot.size()}},
      {"messages_per_s_per_seat", kMessagesPerSecond},
      {"relayed_per_s", static_cast<double>(all.relayed) / seconds},
      {"latency_median_ms", Quantile(all.latencyMs, 0.5)},
      {"latency_p99_ms", Quantile(all.latencyMs, 0.99)},
      {"refused", all.refused},
      {"closed", all.closed},
  };
  // Without the server's pid, or once it is gone, these figures are left out.
  if (std::isfinite(cpu)) {
    report["server_cpu_cores"] = cpu / seconds;
    report["server_cpu_us_per_room_s"] = cpu / seconds / rooms * 1e6;
  }
  if (std::isfinite(privateKb - privateBeforeKb)) {
    report["server_private_mb"] = privateKb / 1024;
    report["server_private_kb_per_room"] = (privateKb - privateBeforeKb) / rooms;
  }
  std::cout << report.dump() << "\n";
  return all.refused.empty() && all.closed.empty() ? 0 : 1;
}
