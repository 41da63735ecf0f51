// The score client against a faulty server.
#include "trial/NetworkTrial.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "platform/backend/curl/CurlTransport.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpRequest.h"
#include "trial/FaultyServer.h"

namespace snail::trial {
namespace {

using Clock = std::chrono::steady_clock;

// The CPU time this thread has used, in milliseconds.
double ThreadMilliseconds() {
  // This clock stands still while the thread sleeps or waits for a processor, so load from other
  // processes stays out of the frame figure.
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string Milliseconds(double ms) {
  char text[32];
  // Keeps one decimal, 12.34 becoming "12.3". NetworkFaults also formats megabytes with it.
  std::snprintf(text, sizeof text, "%.1f", ms);
  return text;
}

}  // namespace

// Sends a batch of equal requests for each fault, plays frames until all are done or time is up,
// and condenses the batch into one row. The good answer runs through the same checks, which shows
// that the client does not simply fail everything.
std::vector<TrialRow> NetworkFaults(const std::filesystem::path& work, const NetworkTargets& targets) {
  // Declared before the engine and so destroyed after it: the server is still there while the
  // engine shuts down.
  FaultyServer server;
  Engine engine(EngineOptions{.dataDir = work / "network", .echoLog = false});
  net::InstallCurlHttpClient(engine, {.connectSeconds = targets.connectSeconds, .totalSeconds = targets.totalSeconds});
  const std::string refused = "http://127.0.0.1:" + std::to_string(server.refusedPort()) + "/GetRank.php?name=x";
  const struct {
    const char* name;
    std::string url;
    bool fails;
  } faults[] = {
      {"good answer", server.Url("/good"), false},
      {"refused", refused, true},
      {"silent", server.Url("/silent"), true},
      {"drip (a byte every 200 ms)", server.Url("/drip"), true},
      {"garbage", server.Url("/garbage"), true},
      {"truncated", server.Url("/truncated"), true},
      {"500", server.Url("/500"), true},
      {"huge (50 MB, no length)", server.Url("/huge"), true},
      {"huge (50 MB, length declared)", server.Url("/huge-declared"), true},
  };
  std::vector<TrialRow> rows;
  for (const auto& fault : faults)
    // A stall that is the client's own comes back every time; one that another process caused on
    // a busy machine does not, so a frame target missed alone is tried again, up to three times.
    for (int attempt = 1;; ++attempt) {
      bool onlyTheFrame = false;
      TrialRow row;
      row.trial = "client: " + std::string(fault.name);
      const double memoryBefore = ResidentMegabytes();
      std::vector<net::HttpRequest> requests;
      for (int i = 0; i < targets.requestsPerFault; ++i) requests.push_back(net::HttpRequest::Get(fault.url));
      const auto started = Clock::now();
      // Two seconds beyond the client's own limit: with a total of 5 seconds, a request still open
      // after 7 has missed its timeout.
      const auto giveUp = started + std::chrono::duration<double>(targets.totalSeconds + 2);
      double longestFrame = 0, longestWall = 0, memoryPeak = memoryBefore;
      const auto allDone = [&] {
        return std::all_of(requests.begin(), requests.end(), [](const net::HttpRequest& r) { return r.isDone(); });
      };
      while (!allDone() && Clock::now() < giveUp) {
        const auto frameStart = Clock::now();
        const double cpuStart = ThreadMilliseconds();
        engine.Tick(1.0f / 60);
        // Two clocks, because they catch different stalls: CPU time shows work done within the
        // Tick, wall time also shows a call that blocks without using the processor.
        longestFrame = std::max(longestFrame, ThreadMilliseconds() - cpuStart);
        longestWall =
            std::max(longestWall, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        memoryPeak = std::max(memoryPeak, ResidentMegabytes());
        // Outside the measured span, so the pause adds to neither figure.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
      std::string firstError;
      for (const net::HttpRequest& request : requests) {
        // The checks build on each other: the request must have ended, then its error must be
        // there exactly when the fault calls for one, and only a good answer has its text
        // compared. A later request overwrites the problem of an earlier one, while failures
        // counts them all.
        if (!request.isDone()) {
          ++row.failures;
          row.problem = "a request never ended";
        } else if (fault.fails != !request.error().empty()) {
          ++row.failures;
          row.problem = fault.fails ? "a failure reported as success" : "a good answer failed: " + request.error();
        } else if (!fault.fails && request.text() != FaultyServer::kGoodAnswer) {
          ++row.failures;
          row.problem = "a good answer read wrong";
        }
        if (firstError.empty()) firstError = request.error();
      }
      if ((longestFrame > targets.maxFrameMilliseconds || longestWall > targets.maxFrameWallMilliseconds) &&
          targets.holdFrameTarget) {
        ++row.failures;
        if (row.problem.empty()) {
          // Set only when nothing else went wrong, so a wrong result is never retried away.
          onlyTheFrame = true;
          row.problem =
              "a frame stalled " + Milliseconds(longestFrame) + " ms (" + Milliseconds(longestWall) + " ms wall)";
        }
      }
      // A client that kept a 50 MB body in memory would go well past these 16 MB. The peak is
      // taken after each Tick and measured against the level before the requests were made.
      if (memoryPeak - memoryBefore > 16 && row.problem.empty()) {
        ++row.failures;
        row.problem = "memory grew by " + Milliseconds(memoryPeak - memoryBefore) + " MB";
      }
      row.tried = std::to_string(targets.requestsPerFault) + " requests";
      row.note = "ended in " + Milliseconds(seconds * 1000) + " ms, longest frame " + Milliseconds(longestFrame) +
                 " ms (" + Milliseconds(longestWall) + " ms wall), memory +" +
                 Milliseconds(std::max(0.0, memoryPeak - memoryBefore)) + " MB" +
                 (firstError.empty() ? "" : "; \"" + firstError + "\"");
      // The first two attempts may be dropped without a row; the third is recorded whatever it
      // shows.
      if (onlyTheFrame && row.failures == 1 && attempt < 3) continue;
      if (attempt > 1) row.note += "; try " + std::to_string(attempt) + " of 3";
      rows.push_back(std::move(row));
      break;
    }
  return rows;
}

}  // namespace snail::trial
