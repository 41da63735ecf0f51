// A GET of an absolute URL that game code polls once per frame until it is done.
#pragma once

#include <memory>
#include <string>

#include "platform/net/HttpExchange.h"

namespace snail::net {

// Usage in a routine:
//   HttpRequest request = HttpRequest::Get(url);
//   co_await wait::until([&] { return request.isDone(); });
//   if (!request.error().empty()) Log::Error("Error: " + request.error()); else use(request.text());
// The answer arrives in the frame's PollHttp phase, so a request is never done in the frame that
// started it. Dropping the handle before the answer stops the transfer.
class HttpRequest {
 public:
  // No request: done at once, with an error.
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<HttpExchange> exchange) : exchange_(std::move(exchange)) {}
  HttpRequest(HttpRequest&& other) noexcept = default;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;
  ~HttpRequest();

  // Starts a GET through the running engine's HttpClient.
  static HttpRequest Get(std::string url);

  bool isDone() const;
  // Empty while in flight and when the request succeeded; otherwise why it failed (no connection,
  // a time-out, a status outside 200–299).
  const std::string& error() const;
  // The answer's body (also kept for an error status); empty while in flight.
  const std::string& text() const;
  // The HTTP status, 0 while in flight or when no answer arrived.
  int status() const;
  const std::string& url() const;

  // Stops the transfer if it is still in flight; the request then never completes.
  void Abort();

 private:
  std::shared_ptr<HttpExchange> exchange_;
};

}  // namespace snail::net
