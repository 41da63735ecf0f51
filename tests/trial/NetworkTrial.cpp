// The score client against a faulty server.
#include "trial/NetworkTrial.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/backend/curl/CurlTransport.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpRequest.h"
#include "trial/FaultyServer.h"

namespace snail::trial {
namespace {

using Clock = std::chrono::steady_clock;

std::string Milliseconds(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ms);
  return text;
}

}  // namespace

std::vector<TrialRow> NetworkFaults(const std::filesystem::path& work, const NetworkTargets& targets) {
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
  for (const auto& fault : faults) {
    TrialRow row;
    row.trial = "client: " + std::string(fault.name);
    const double memoryBefore = ResidentMegabytes();
    std::vector<net::HttpRequest> requests;
    for (int i = 0; i < targets.requestsPerFault; ++i) requests.push_back(net::HttpRequest::Get(fault.url));
    const auto started = Clock::now();
    const auto giveUp = started + std::chrono::duration<double>(targets.totalSeconds + 2);
    double longestFrame = 0, memoryPeak = memoryBefore;
    const auto allDone = [&] {
      return std::all_of(requests.begin(), requests.end(), [](const net::HttpRequest& r) { return r.isDone(); });
    };
    while (!allDone() && Clock::now() < giveUp) {
      const auto frameStart = Clock::now();
      engine.Tick(1.0f / 60);
      longestFrame =
          std::max(longestFrame, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
      memoryPeak = std::max(memoryPeak, ResidentMegabytes());
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::string firstError;
    for (const net::HttpRequest& request : requests) {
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
    if (longestFrame > targets.maxFrameMilliseconds && targets.holdFrameTarget) {
      ++row.failures;
      if (row.problem.empty()) row.problem = "a frame stalled " + Milliseconds(longestFrame) + " ms";
    }
    if (memoryPeak - memoryBefore > 16 && row.problem.empty()) {
      ++row.failures;
      row.problem = "memory grew by " + Milliseconds(memoryPeak - memoryBefore) + " MB";
    }
    row.tried = std::to_string(targets.requestsPerFault) + " requests";
    row.note = "ended in " + Milliseconds(seconds * 1000) + " ms, longest frame " + Milliseconds(longestFrame) +
               " ms, memory +" + Milliseconds(std::max(0.0, memoryPeak - memoryBefore)) + " MB" +
               (firstError.empty() ? "" : "; \"" + firstError + "\"");
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace snail::trial
