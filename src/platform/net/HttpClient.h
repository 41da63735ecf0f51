// The engine's HTTP client: starts GETs and advances them once per frame, without threads.
#pragma once

#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransport.h"

namespace snail {
class Engine;
}

namespace snail::net {

class HttpClient : public EngineSystem {
 public:
  // No network: every request fails at once. The backend installs a client with its transport
  // (curl on the desktop) before the first screen loads.
  explicit HttpClient(Engine& engine);
  HttpClient(Engine& engine, std::unique_ptr<HttpTransport> transport);

  HttpRequest Get(std::string url);
  HttpTransport& transport() { return *transport_; }

  // Answers arrive right after the frame's input, before any component or routine looks at its
  // requests (so a request is never done in the frame that started it).
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::PollHttp, [this] { transport_->Poll(); });
  }

 private:
  std::unique_ptr<HttpTransport> transport_;
};

}  // namespace snail::net
