// What carries HTTP requests: the platform's client (curl) or a test's fake, polled once per frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/HttpExchange.h"

namespace snail::net {

// Limits of the platform's transport, so a dead or stalled server ends in an error, never a hang,
// and a flooding one in an error, never a swollen process or a long frame.
struct HttpTimeouts {
  double connectSeconds = 10;
  double totalSeconds = 30;
  // The longest answer body taken; a longer one stops the transfer and fails the request. The
  // score server's answers are a few hundred bytes.
  std::size_t maxBodyBytes = 64 * 1024;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Begins a GET of exchange->url. Must not block; the outcome is written into the exchange by a
  // later Poll (or at once, when the request cannot even start).
  virtual void Start(std::shared_ptr<HttpExchange> exchange) = 0;
  // Advances every request in flight without blocking and finishes those that are over.
  virtual void Poll() = 0;
  // Requests started and not yet finished or dropped.
  virtual std::size_t inFlight() const = 0;
  // True once after the device said its network is back (the browser's "online" event); a
  // transport that hears of no such thing says false.
  virtual bool TakeOnlineAgain() { return false; }
};

// The error text of an answer whose status is outside 200–299: "HTTP 404 Not Found" (the reason
// phrase is left out when the server sent none).
std::string StatusErrorText(int status, std::string_view reason = {});
bool IsSuccessStatus(int status);
// No transport follows a redirect (it would take the request, score and hash with it to whatever
// host the answer names): a 3xx answer is an error whose text says where it pointed.
bool IsRedirectStatus(int status);
// "HTTP 302 redirect to http://elsewhere/ not followed" (status and target left out when unknown).
std::string RedirectErrorText(int status, std::string_view location);

}  // namespace snail::net
