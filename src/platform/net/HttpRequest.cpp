// The game's handle on a GET in flight.
#include "platform/net/HttpRequest.h"

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

namespace snail::net {

namespace {
// A movable handle that reads its results from an exchange shared with the transport. A
// default-made or moved-from handle has no exchange and answers with fixed values; these strings
// live at file scope because the accessors return references.
const std::string kEmpty;
const std::string kNoRequest = "No request was started";
}  // namespace

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  // Without this check, self-assignment would abandon the handle's own transfer.
  if (this != &other) {
    Abort();
    exchange_ = std::move(other.exchange_);
  }
  return *this;
}

HttpRequest::~HttpRequest() { Abort(); }

HttpRequest HttpRequest::Get(std::string url) { return Engine::Current().System<HttpClient>().Get(std::move(url)); }

bool HttpRequest::isDone() const { return !exchange_ || exchange_->done; }
const std::string& HttpRequest::error() const { return exchange_ ? exchange_->error : kNoRequest; }
const std::string& HttpRequest::text() const { return exchange_ ? exchange_->body : kEmpty; }
int HttpRequest::status() const { return exchange_ ? exchange_->status : 0; }
const std::string& HttpRequest::url() const { return exchange_ ? exchange_->url : kEmpty; }

void HttpRequest::Abort() {
  // Only sets a flag for the transport; a finished exchange keeps its result.
  if (exchange_ && !exchange_->done) exchange_->abandoned = true;
}

}  // namespace snail::net
