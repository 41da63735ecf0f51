// The browser's HTTP transport on the page's fetch(), which unlike the browser's XMLHttpRequest
// can be told not to follow a redirect.
#include "platform/backend/web/FetchTransport.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/Engine.h"

namespace snail::net {

namespace {

// Starts a GET; its outcome waits in Module.snailFetches under the id returned, for the next Poll.
// A redirect is not followed ("manual": the answer is an opaque redirect, and no request goes on
// to the place it names).
EM_JS(int, snail_fetch_start, (const char* address, double timeoutMs, double maxBytes), {
  var fetches = Module.snailFetches || (Module.snailFetches = {next : 1, all : {}});
  var id = fetches.next++;
  var url = UTF8ToString(address);
  var entry = fetches.all[id] = {done : false, status : 0, statusText : "", error : "", body : null};
  entry.controller = new AbortController();
  var timer = timeoutMs > 0 ? setTimeout(
                                  function() { entry.controller.abort(); }, timeoutMs)
                            : 0;
  fetch(url, {redirect : "manual", cache : "no-store", signal : entry.controller.signal})
      .then(function(response) {
        if (response.type == "opaqueredirect") {
          entry.redirected = true;
          return null;
        }
        entry.status = response.status;
        entry.statusText = response.statusText;
        return response.arrayBuffer();
      })
      .then(function(buffer) {
        if (!buffer) return;
        if (buffer.byteLength > maxBytes)
          entry.error = "The answer is longer than " + maxBytes + " bytes";
        else
          entry.body = new Uint8Array(buffer);
      })
      .catch(function() {
        // No answer at all: offline, refused, timed out, or blocked by the browser.
        entry.status = 0;
        entry.error = "Could not reach " + url;
      })
      .finally(function() {
        clearTimeout(timer);
        entry.done = true;
      });
  return id;
});

EM_JS(int, snail_fetch_done, (int id), { return Module.snailFetches.all[id].done ? 1 : 0; });
EM_JS(int, snail_fetch_status, (int id), { return Module.snailFetches.all[id].status; });
EM_JS(int, snail_fetch_redirected, (int id), { return Module.snailFetches.all[id].redirected ? 1 : 0; });
// The error text, then the reason phrase of the status (malloc'ed; 0 when there is none).
EM_JS(char*, snail_fetch_text, (int id, int which), {
  var entry = Module.snailFetches.all[id];
  var text = which == 0 ? entry.error : entry.statusText;
  return text ? stringToNewUTF8(text) : 0;
});
// The body (malloc'ed; 0 when there is none), its length in *size.
EM_JS(char*, snail_fetch_body, (int id, int* size), {
  var body = Module.snailFetches.all[id].body;
  HEAP32[size >> 2] = body ? body.length : 0;
  if (!body || body.length == 0) return 0;
  var at = _malloc(body.length);
  HEAPU8.set(body, at);
  return at;
});
// Drops the entry; a transfer still running is stopped.
EM_JS(void, snail_fetch_forget, (int id), {
  var entry = Module.snailFetches.all[id];
  if (entry && !entry.done) entry.controller.abort();
  delete Module.snailFetches.all[id];
});

EM_JS(void, snail_fetch_watch_online, (), {
  if (Module.snailOnlineWatched) return;
  Module.snailOnlineWatched = true;
  window.addEventListener(
      "online", function() { Module.snailOnlineAgain = true; });
});
EM_JS(int, snail_fetch_take_online_again, (), {
  var again = !!Module.snailOnlineAgain;
  Module.snailOnlineAgain = false;
  return again ? 1 : 0;
});

std::string TakeText(char* text) {
  if (!text) return {};
  std::string copy(text);
  std::free(text);
  return copy;
}

struct Transfer {
  std::shared_ptr<HttpExchange> exchange;
  int id = 0;
};

class FetchTransport final : public HttpTransport {
 public:
  explicit FetchTransport(HttpTimeouts timeouts) : timeouts_(timeouts) { snail_fetch_watch_online(); }
  ~FetchTransport() override {
    for (const Transfer& t : transfers_) snail_fetch_forget(t.id);
  }

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    const int id = snail_fetch_start(exchange->url.c_str(), std::max(timeouts_.totalSeconds, 0.0) * 1000,
                                     static_cast<double>(timeouts_.maxBodyBytes));
    transfers_.push_back({std::move(exchange), id});
  }

  void Poll() override {
    std::erase_if(transfers_, [](const Transfer& t) {
      if (t.exchange->abandoned) {
        snail_fetch_forget(t.id);
        return true;
      }
      if (!snail_fetch_done(t.id)) return false;
      const int status = snail_fetch_status(t.id);
      std::string error = TakeText(snail_fetch_text(t.id, 0));
      std::string body;
      if (snail_fetch_redirected(t.id)) {
        error = RedirectErrorText(0, "");
      } else if (error.empty() && !IsSuccessStatus(status)) {
        error = StatusErrorText(status, TakeText(snail_fetch_text(t.id, 1)));
      } else if (error.empty()) {
        int size = 0;
        char* bytes = snail_fetch_body(t.id, &size);
        if (bytes) body.assign(bytes, static_cast<std::size_t>(size));
        std::free(bytes);
      }
      snail_fetch_forget(t.id);
      t.exchange->Finish(status, std::move(body), std::move(error));
      return true;
    });
  }

  std::size_t inFlight() const override { return transfers_.size(); }
  bool TakeOnlineAgain() override { return snail_fetch_take_online_again() != 0; }

 private:
  HttpTimeouts timeouts_;
  std::vector<Transfer> transfers_;
};
}  // namespace

std::unique_ptr<HttpTransport> MakeFetchTransport(HttpTimeouts timeouts) {
  return std::make_unique<FetchTransport>(timeouts);
}

HttpClient& InstallFetchHttpClient(Engine& engine, HttpTimeouts timeouts) {
  return engine.InstallSystem<HttpClient>(std::make_unique<HttpClient>(engine, MakeFetchTransport(timeouts)));
}

}  // namespace snail::net
