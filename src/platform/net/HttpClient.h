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

  // Answers arrive here, before the frame's routines look at their requests.
  void BeginFrame() override { transport_->Poll(); }

 private:
  std::unique_ptr<HttpTransport> transport_;
};

}  // namespace snail::net
