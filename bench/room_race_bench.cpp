// A two-phone race through a running snail-score-server's relay over loopback (its address in
// SNAIL_BENCH_SCORE_SERVER, e.g. http://127.0.0.1:8080/; scripts/bench-room-race starts one):
// the host's person taps every half second; reported are the milliseconds from a tap to the
// friend's phone hearing it and to its screen showing the snail move (median and p99), and the
// bytes a second each phone sends, the game's alone and with the link, WebSocket, TCP and IP headers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "online/RoomLink.h"
#include "online/RoomRace.h"
#include "platform/backend/beast/BeastWebSocketTransport.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"

namespace {

using namespace snail;
using Clock = std::chrono::steady_clock;

// Per message beyond the game's bytes: the link's kind byte, a WebSocket frame header (2 bytes, and
// a 4-byte mask from the client), and TCP/IP with timestamps (52 bytes).
constexpr double kHeaderBytes = 1 + 6 + 52;
constexpr double kRaceSeconds = 20;
constexpr double kTapEvery = 0.5, kTapLasts = 0.25;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

void BM_RoomRace(benchmark::State& state) {
  const char* server = std::getenv("SNAIL_BENCH_SCORE_SERVER");
  if (!server) {
    state.SkipWithError("SNAIL_BENCH_SCORE_SERVER is not set (scripts/bench-room-race sets it)");
    return;
  }
  std::vector<double> heard, shown;
  double hostBytes = 0, guestBytes = 0, hostMessages = 0, guestMessages = 0, seconds = 0;
  for (auto _ : state) {
    EngineOptions options;
    options.echoLog = false;
    Engine engine(options);
    net::InstallBeastWebSocketClient(engine);
    HeadlessDriver driver(engine);
    RoomLink hostLink, guestLink;
    const std::string relay = RoomLink::RelayAddress(server);
    auto frame = [&] {
      driver.Step();
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    };
    hostLink.Host(relay);
    while (hostLink.state() == RoomLinkState::Connecting) {
      hostLink.Update();
      frame();
    }
    guestLink.Join(relay, hostLink.code());
    while (guestLink.state() != RoomLinkState::Paired || hostLink.state() != RoomLinkState::Paired) {
      hostLink.Update();
      guestLink.Update();
      frame();
      if (hostLink.state() != RoomLinkState::Waiting && hostLink.state() != RoomLinkState::Paired) {
        state.SkipWithError(("the relay gave no room: " + hostLink.reason()).c_str());
        return;
      }
    }
    RoomRace host(hostLink), guest(guestLink);
    host.SendField({1, {1, 1}});
    float hostPosition = 0;
    std::optional<Clock::time_point> tapAt;
    bool tapHeard = false, tapShown = false;
    Clock::time_point start{};
    for (;;) {
      const Clock::time_point now = Clock::now();
      if (host.state() == RoomRaceState::Setting && host.roundTrip() > 0) {
        host.StartRace();
        start = now;
      }
      const double t = host.state() == RoomRaceState::Running ? std::chrono::duration<double>(now - start).count() : 0;
      if (t > kRaceSeconds) break;
      // A tap moves the snail for a moment; the bar's report goes with it.
      const bool moving = t > 0 && std::fmod(t, kTapEvery) < kTapLasts;
      if (moving && !tapAt) {
        tapAt = now;
        tapHeard = tapShown = false;
        host.ReportBarStopped(0);
      } else if (!moving && tapAt && tapHeard && tapShown) {
        tapAt.reset();
      }
      const float speed = moving ? 400.0f : 0.0f;
      hostPosition += speed * static_cast<float>(HeadlessDriver::kFrameTime);
      host.Update(HeadlessDriver::kFrameTime, {hostPosition, speed, SnailAnimState::Forward, 0});
      guest.Update(HeadlessDriver::kFrameTime, {0, 0, SnailAnimState::Idle, 0});
      while (host.Next()) {
      }
      while (std::optional<RaceMessage> message = guest.Next())
        if (tapAt && !tapHeard && std::holds_alternative<race_message::BarStopped>(message->body)) {
          tapHeard = true;
          heard.push_back(Milliseconds(Clock::now() - *tapAt));
        }
      if (tapAt && !tapShown && guest.friendSnail().velocity > 0) {
        tapShown = true;
        shown.push_back(Milliseconds(Clock::now() - *tapAt));
      }
      frame();
    }
    seconds += kRaceSeconds;
    hostBytes += static_cast<double>(host.bytesSent());
    guestBytes += static_cast<double>(guest.bytesSent());
    hostMessages += static_cast<double>(host.messagesSent());
    guestMessages += static_cast<double>(guest.messagesSent());
  }
  state.counters["heard_median_ms"] = Quantile(heard, 0.5);
  state.counters["heard_p99_ms"] = Quantile(heard, 0.99);
  state.counters["shown_median_ms"] = Quantile(shown, 0.5);
  state.counters["shown_p99_ms"] = Quantile(shown, 0.99);
  state.counters["host_game_Bps"] = hostBytes / seconds;
  state.counters["guest_game_Bps"] = guestBytes / seconds;
  state.counters["host_wire_Bps"] = (hostBytes + hostMessages * kHeaderBytes) / seconds;
  state.counters["guest_wire_Bps"] = (guestBytes + guestMessages * kHeaderBytes) / seconds;
  state.counters["messages_per_s"] = hostMessages / seconds;
}
BENCHMARK(BM_RoomRace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
