// The browser's HTTP transport on emscripten_fetch.
#include "platform/backend/web/FetchTransport.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Engine.h"

namespace snail::net {

namespace {
struct Transfer {
  std::shared_ptr<HttpExchange> exchange;
  std::size_t maxBodyBytes = 0;
  bool over = false;
  int status = 0;
  std::string body;
  std::string error;
};

// The browser calls these between frames; the answer waits in the transfer for the next Poll.
void Complete(emscripten_fetch_t* fetch, bool succeeded) {
  auto* transfer = static_cast<Transfer*>(fetch->userData);
  transfer->status = fetch->status;
  std::size_t bytes = static_cast<std::size_t>(fetch->numBytes);
  if (bytes > transfer->maxBodyBytes) {
    transfer->error = "The answer is longer than " + std::to_string(transfer->maxBodyBytes) + " bytes";
  } else if (!succeeded && fetch->status == 0) {
    // No answer at all: offline, refused, timed out, or blocked by the browser.
    transfer->error = "Could not reach " + transfer->exchange->url;
  } else if (!IsSuccessStatus(fetch->status)) {
    transfer->error = StatusErrorText(fetch->status, fetch->statusText);
  } else if (fetch->data) {
    transfer->body.assign(fetch->data, bytes);
  }
  transfer->over = true;
  emscripten_fetch_close(fetch);
}

class FetchTransport final : public HttpTransport {
 public:
  explicit FetchTransport(HttpTimeouts timeouts) : timeouts_(timeouts) {}
  // The browser still calls back for transfers in flight: their state is left to it.
  ~FetchTransport() override {
    for (std::unique_ptr<Transfer>& t : transfers_)
      if (!t->over) static_cast<void>(t.release());
  }

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    auto transfer = std::make_unique<Transfer>();
    transfer->exchange = std::move(exchange);
    transfer->maxBodyBytes = timeouts_.maxBodyBytes;
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned>(std::max(timeouts_.totalSeconds, 0.0) * 1000);
    attributes.userData = transfer.get();
    attributes.onsuccess = [](emscripten_fetch_t* fetch) { Complete(fetch, true); };
    attributes.onerror = [](emscripten_fetch_t* fetch) { Complete(fetch, false); };
    if (!emscripten_fetch(&attributes, transfer->exchange->url.c_str())) {
      transfer->exchange->Finish(0, "", "Could not start the HTTP request");
      return;
    }
    transfers_.push_back(std::move(transfer));
  }

  void Poll() override {
    // A dropped request still runs to its end (at most the total timeout): the browser owns the
    // transfer until it calls back, so its state is kept until then and the answer ignored.
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) {
      if (!t->over) return false;
      if (!t->exchange->abandoned) t->exchange->Finish(t->status, std::move(t->body), std::move(t->error));
      return true;
    });
  }

  std::size_t inFlight() const override {
    return static_cast<std::size_t>(std::count_if(transfers_.begin(), transfers_.end(),
                                                  [](const auto& t) { return !t->over && !t->exchange->abandoned; }));
  }

 private:
  HttpTimeouts timeouts_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};
}  // namespace

std::unique_ptr<HttpTransport> MakeFetchTransport(HttpTimeouts timeouts) {
  return std::make_unique<FetchTransport>(timeouts);
}

HttpClient& InstallFetchHttpClient(Engine& engine, HttpTimeouts timeouts) {
  return engine.InstallSystem<HttpClient>(std::make_unique<HttpClient>(engine, MakeFetchTransport(timeouts)));
}

}  // namespace snail::net
