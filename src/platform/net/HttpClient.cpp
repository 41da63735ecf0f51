// The engine's HTTP client.
#include "platform/net/HttpClient.h"

#include "platform/net/OfflineTransport.h"

namespace snail::net {

// Hands each GET to a transport, sharing one exchange between it and the returned handle.
HttpClient::HttpClient(Engine& engine) : HttpClient(engine, MakeOfflineTransport()) {}

HttpClient::HttpClient(Engine& /*engine*/, std::unique_ptr<HttpTransport> transport)
    : transport_(std::move(transport)) {}

HttpRequest HttpClient::Get(std::string url) {
  auto exchange = std::make_shared<HttpExchange>();
  exchange->url = std::move(url);
  // The offline transport finishes the exchange inside this call, so the handle can be returned
  // already done.
  transport_->Start(exchange);
  return HttpRequest(std::move(exchange));
}

}  // namespace snail::net
