// The platform's HTTP client (curl) against a real server on a loopback port: answers, error
// statuses, refused connections and time-outs, all by polling frames.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend/curl/CurlTransport.h"
#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "support/HeadlessGame.h"

namespace snail::net {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A small server in a thread of its own. "/slow" answers only when released (or after 10 s).
class LoopbackServer {
 public:
  // Routes are registered first, then the port is bound, then the listening thread starts. The
  // constructor returns once the server is running, so a test can send a request straight away.
  LoopbackServer() {
    server_.Get("/TopScores.php", [](const httplib::Request& request, httplib::Response& response) {
      // Echoes the query value as the last line, so a test can tell that the query string arrived:
      // "?nrentries=6" ends the body with "6".
      response.set_content("ABC|ANNA\t1500\nABC|BOB\t20.5\n" + request.get_param_value("nrentries"), "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("database locked", "text/plain");
    });
    // 50 MB, with its length declared or streamed in chunks without one.
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
      // 50 << 20 is 52,428,800 bytes, far above the 64 KB the client accepts. The whole body is
      // set at once, so its length is known before it is sent.
      response.set_content(std::string(50 << 20, 'x'), "text/plain");
    });
    server_.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        // The offset counts the bytes already streamed. After fifty chunks of 1 << 20 bytes it
        // reaches 50 << 20 and the stream is finished.
        if (offset >= (50u << 20)) {
          sink.done();
          return true;
        }
        const std::string chunk(1 << 20, 'y');
        // A failed write, as when the client has hung up, returns false and ends the stream early.
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // A redirect elsewhere, and the page it points to, which must never be asked for.
    server_.Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
      // Url() reads port_ when the request arrives, not when the route is registered; by then the
      // port has been bound.
      response.set_redirect(Url("/elsewhere"), 302);
    });
    server_.Get("/elsewhere", [this](const httplib::Request&, httplib::Response& response) {
      elsewhereAsked_ = true;
      response.set_content("followed", "text/plain");
    });
    server_.Get("/just-under", [](const httplib::Request&, httplib::Response& response) {
      // Exactly 64 × 1024 = 65,536 bytes, the cap itself, which must still be accepted.
      response.set_content(std::string(64 * 1024, 'z'), "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      // The predicate covers a release that came before the wait began and wake-ups without a
      // cause. The lock is given up while waiting, so the destructor can take it.
      released_.wait_for(lock, 10s, [this] { return release_; });
      response.set_content("late", "text/plain");
    });
    // Binding happens before the thread exists, so port_ is written before anything on the other
    // thread can read it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the listening loop has begun would be lost and leave the join below hanging.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  // A handler still waiting in "/slow" must be released first. Otherwise ending the server would
  // have to wait for that handler, up to its 10 s limit.
  ~LoopbackServer() {
    {
      // Setting the flag under the mutex keeps it from falling between the handler's check and its
      // going to sleep, where the notification would be missed.
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool elsewhereAsked() const { return elsewhereAsked_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  // Written by a handler on a server thread and read by the test's thread, hence atomic.
  std::atomic<bool> elsewhereAsked_ = false;
};

// A loopback port with nothing listening: bound, so no one else takes it, but never accepting.
class ClosedPort {
 public:
  // The zeroed address leaves the port at 0, which asks the kernel for a free one; getsockname
  // then tells which it chose.
  ClosedPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~ClosedPort() { ::close(socket_); }
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// The server is declared before the game and so is destroyed after it: the engine and its client
// are gone before the server shuts down.
struct HttpClientTest : ::testing::Test {
  LoopbackServer server;
  test::HeadlessGame game;
  HttpClientTest() { InstallCurlHttpClient(game.engine()); }

  // To be called before the request is made, so that the request runs under these limits.
  HttpClient& UseTimeouts(HttpTimeouts timeouts) { return InstallCurlHttpClient(game.engine(), timeouts); }
  // Real transfers take real time: run frames with a short pause between them. Returns the frames run.
  int StepUntilDone(const HttpRequest& request, std::chrono::milliseconds limit = 5s) {
    // A steady clock keeps the limit right even if the system time is changed. Running out of time
    // is not reported here, so callers check isDone() themselves.
    const auto end = std::chrono::steady_clock::now() + limit;
    int frames = 0;
    while (!request.isDone() && std::chrono::steady_clock::now() < end) {
      game.Step();
      ++frames;
      std::this_thread::sleep_for(1ms);
    }
    return frames;
  }
};

TEST_F(HttpClientTest, GetsTheBodyOfALocalServerByPollingFrames) {
  HttpRequest request = HttpRequest::Get(server.Url("/TopScores.php?nrentries=6"));
  EXPECT_FALSE(request.isDone());
  // The request was not done before this call, so at least one frame has to run before the answer
  // shows.
  EXPECT_GE(StepUntilDone(request), 1);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(request.status(), 200);
  EXPECT_EQ(request.text(), "ABC|ANNA\t1500\nABC|BOB\t20.5\n6");
}

TEST_F(HttpClientTest, ReportsAnErrorStatusAsAnErrorWithTheStatusLine) {
  HttpRequest broken = HttpRequest::Get(server.Url("/broken"));
  // Both requests are under way together. The frames run for the first also serve the second,
  // which may already be done when its own wait begins.
  HttpRequest missing = HttpRequest::Get(server.Url("/no-such-script.php"));
  StepUntilDone(broken);
  StepUntilDone(missing);
  EXPECT_EQ(broken.error(), "HTTP 500 Internal Server Error");
  // An error status does not discard the body: the server's text stays readable beside the error.
  EXPECT_EQ(broken.text(), "database locked");
  EXPECT_EQ(missing.error(), "HTTP 404 Not Found");
  EXPECT_EQ(missing.status(), 404);
}

TEST_F(HttpClientTest, FollowsNoRedirectAndSaysWhereItPointed) {
  HttpRequest request = HttpRequest::Get(server.Url("/moved"));
  StepUntilDone(request);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.error(), "HTTP 302 redirect to " + server.Url("/elsewhere") + " not followed");
  EXPECT_EQ(request.text(), "");
  // The error text alone would not prove that the redirect was left alone; the server's own flag
  // does.
  EXPECT_FALSE(server.elsewhereAsked());
}

TEST_F(HttpClientTest, ReportsARefusedConnectionAsAnErrorText) {
  // Has to live until the request has ended, because it keeps the port occupied without listening
  // on it.
  ClosedPort closed;
  HttpRequest request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(closed.port()) + "/AddScore.php?");
  StepUntilDone(request);
  ASSERT_TRUE(request.isDone());
  // Leaving out the first letter lets the check match both "Connect" and "connect".
  EXPECT_THAT(request.error(), HasSubstr("onnect"));
  // No HTTP answer came, so there is no status to report and it stays 0.
  EXPECT_EQ(request.status(), 0);
  EXPECT_EQ(request.text(), "");
}

TEST_F(HttpClientTest, EndsASlowAnswerWithATimeOutError) {
  // The server holds "/slow" for up to 10 s and the stepping gives up after 5 s, so 0.3 s is what
  // ends the request.
  UseTimeouts({.connectSeconds = 2, .totalSeconds = 0.3});
  HttpRequest request = HttpRequest::Get(server.Url("/slow"));
  StepUntilDone(request);
  ASSERT_TRUE(request.isDone());
  EXPECT_THAT(request.error(), HasSubstr("timed out"));
}

TEST_F(HttpClientTest, RejectsUrlsThatAreNotAbsoluteHttp) {
  // An empty text, one without a scheme, and two schemes other than HTTP. Each must end as a
  // request with an error, not stay pending.
  for (const char* url : {"", "not a url", "file:///etc/hostname", "ftp://127.0.0.1/"}) {
    HttpRequest request = HttpRequest::Get(url);
    StepUntilDone(request);
    ASSERT_TRUE(request.isDone()) << url;
    EXPECT_THAT(request.error(), Not(IsEmpty())) << url;
    EXPECT_EQ(request.text(), "") << url;
  }
}

TEST_F(HttpClientTest, AnAnswerLargerThanTheCapFailsWithOneClearErrorAndKeepsNothing) {
  // The first path declares its length in advance; the second does not, so its excess shows only
  // as bytes arrive. Both must give the same error and no partial text.
  for (const char* path : {"/huge", "/huge-chunked"}) {
    HttpRequest request = HttpRequest::Get(server.Url(path));
    StepUntilDone(request);
    ASSERT_TRUE(request.isDone()) << path;
    EXPECT_EQ(request.error(), "The answer is larger than 64 KB; the request was stopped") << path;
    EXPECT_EQ(request.text(), "") << path;
  }
  HttpRequest fits = HttpRequest::Get(server.Url("/just-under"));
  StepUntilDone(fits);
  EXPECT_EQ(fits.error(), "");
  EXPECT_EQ(fits.text().size(), 64u * 1024);
}

TEST_F(HttpClientTest, DroppingARequestInFlightStopsItsTransfer) {
  HttpClient& client = game.engine().System<HttpClient>();
  {
    HttpRequest request = HttpRequest::Get(server.Url("/slow"));
    // The transfer is counted after a frame has run, while the server is still holding back its
    // answer.
    game.Step();
    EXPECT_EQ(client.transport().inFlight(), 1u);
  }
  // The handle went out of scope above; one frame later the transport must have let go of the
  // transfer, long before the server would answer.
  game.Step();
  EXPECT_EQ(client.transport().inFlight(), 0u);
}

}  // namespace
}  // namespace snail::net
