// HTTP GETs on the libcurl multi interface, advanced by Poll without blocking or threads.
#include "platform/backend/curl/CurlTransport.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace snail::net {

namespace {

// One transfer in flight: the exchange it answers and what has arrived so far.
struct Transfer {
  std::shared_ptr<HttpExchange> exchange;
  CURL* easy = nullptr;
  std::string body;
  std::size_t maxBodyBytes = 0;
  bool tooLarge = false;
  std::string reason;  // reason phrase of the last status line
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.body.size() + size * count > transfer.maxBodyBytes) {
    // Returning less than was given makes curl stop the transfer with a write error.
    transfer.tooLarge = true;
    return 0;
  }
  transfer.body.append(data, size * count);
  return size * count;
}

// Keeps the reason phrase of the status line ("HTTP/1.1 404 Not Found").
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    auto& reason = static_cast<Transfer*>(user)->reason;
    reason.clear();
    std::size_t codeStart = line.find(' ');
    std::size_t reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
    if (reasonStart != std::string_view::npos) {
      std::string_view rest = line.substr(reasonStart + 1);
      while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
      reason = rest;
    }
  }
  return size * count;
}

// The kernel's receive buffer of a connection stays near the answer cap: a flooding server then
// queues at most that much, and dropping its connection frees little (a buffer of megabytes costs
// milliseconds of the frame that closes it).
int LimitReceiveBuffer(void* user, curl_socket_t socket, curlsocktype purpose) {
  if (purpose == CURLSOCKTYPE_IPCXN) {
    const int bytes = static_cast<int>(*static_cast<std::size_t*>(user));
    ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
  }
  return CURL_SOCKOPT_OK;
}

long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

class CurlTransport : public HttpTransport {
 public:
  explicit CurlTransport(HttpTimeouts timeouts) : timeouts_(timeouts) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    // Without an asynchronous resolver a name lookup blocks inside Poll, stalling the frame.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!(info->features & CURL_VERSION_ASYNCHDNS))
      Log::Error("This libcurl resolves host names synchronously; a slow name server will stall frames");
  }
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  ~CurlTransport() override {
    for (auto& transfer : transfers_) Release(*transfer);
    if (multi_) curl_multi_cleanup(multi_);
    curl_global_cleanup();
  }

  void Start(std::shared_ptr<HttpExchange> exchange) override {
    auto transfer = std::make_unique<Transfer>();
    transfer->exchange = std::move(exchange);
    transfer->maxBodyBytes = timeouts_.maxBodyBytes;
    transfer->easy = multi_ ? curl_easy_init() : nullptr;
    if (!transfer->easy) {
      transfer->exchange->Finish(0, "", "Could not start the HTTP request");
      return;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer->exchange->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: it would send the request, score and hash with it, to any host.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(timeouts_.connectSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(timeouts_.totalSeconds));
    // Signals would be the only way to time out name lookups, and they are not safe beside threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "snailrace");
    // A declared length beyond the cap fails before a byte of the body is taken.
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, LimitReceiveBuffer);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &transfer->maxBodyBytes);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(timeouts_.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (CURLMcode code = curl_multi_add_handle(multi_, easy); code != CURLM_OK) {
      transfer->exchange->Finish(0, "", curl_multi_strerror(code));
      curl_easy_cleanup(easy);
      return;
    }
    transfers_.push_back(std::move(transfer));
  }

  void Poll() override {
    std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& transfer) {
      if (!transfer->exchange->abandoned) return false;
      Release(*transfer);
      return true;
    });
    if (transfers_.empty()) return;

    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* done = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
      if (done) Finish(*done, message->data.result);
    }
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& transfer) { return transfer->easy == nullptr; });
  }

  std::size_t inFlight() const override { return transfers_.size(); }

 private:
  void Finish(Transfer& transfer, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      error =
          "The answer is larger than " + std::to_string(transfer.maxBodyBytes / 1024) + " KB; the request was stopped";
      transfer.body.clear();
    } else if (result != CURLE_OK) {
      // The buffer holds the detail ("Failed to connect to … port 80: Connection refused").
      error = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
    } else if (IsRedirectStatus(static_cast<int>(status))) {
      char* location = nullptr;
      curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
      error = RedirectErrorText(static_cast<int>(status), location ? location : "");
      transfer.body.clear();
    } else if (!IsSuccessStatus(static_cast<int>(status))) {
      error = StatusErrorText(static_cast<int>(status), transfer.reason);
    }
    transfer.exchange->Finish(static_cast<int>(status), std::move(transfer.body), std::move(error));
    Release(transfer);
  }

  void Release(Transfer& transfer) {
    if (!transfer.easy) return;
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
  }

  HttpTimeouts timeouts_;
  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlTransport(HttpTimeouts timeouts) {
  return std::make_unique<CurlTransport>(timeouts);
}

HttpClient& InstallCurlHttpClient(Engine& engine, HttpTimeouts timeouts) {
  return engine.InstallSystem<HttpClient>(std::make_unique<HttpClient>(engine, MakeCurlTransport(timeouts)));
}

}  // namespace snail::net
