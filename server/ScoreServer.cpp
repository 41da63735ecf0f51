// Wires the four scripts' paths to the score requests and logs one line per request.
#include "ScoreServer.h"

#include <chrono>
#include <thread>

#include "ScoreRequests.h"
#include "ServerLog.h"

namespace snail::server {

namespace {

constexpr const char* kText = "text/plain; charset=utf-8";

// A field of the log line; "-" when the library refused the request before it was read.
std::string Field(const std::string& text, std::size_t limit) { return text.empty() ? "-" : Printable(text, limit); }

}  // namespace

ScoreServer::ScoreServer(ScoreRequests& requests, ServerLog& log, int threads) : requests_(requests), log_(log) {
  http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http_.set_payload_max_length(kMaxBodyBytes);
  http_.set_tcp_nodelay(true);
  // A game client and a load test reuse their connection for many requests.
  http_.set_keep_alive_max_count(10000);
  http_.set_keep_alive_timeout(5);
  http_.set_read_timeout(5);
  http_.set_write_timeout(5);
  Route();
}

void ScoreServer::Route() {
  auto answer = [](httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, kText);
  };
  http_.Get("/AddScore.php", [this, answer](const httplib::Request& req, httplib::Response& res) {
    answer(res, requests_.AddScore(req.params));
  });
  http_.Get("/TopScores.php", [this, answer](const httplib::Request& req, httplib::Response& res) {
    answer(res, requests_.TopScores(req.params));
  });
  http_.Get("/GetRank.php", [this, answer](const httplib::Request& req, httplib::Response& res) {
    answer(res, requests_.GetRank(req.params));
  });
  http_.Get("/DeleteRecords.php", [this, answer](const httplib::Request& req, httplib::Response& res) {
    answer(res, requests_.DeleteRecords(req.get_header_value("Authorization")));
  });

  // Refusals of the library itself (unknown path, too long, bad request line) get a text too.
  http_.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    res.set_content(res.status == 404 ? "no such script\n" : "request refused\n", kText);
    return httplib::Server::HandlerResponse::Handled;
  }));
  http_.set_exception_handler([this](const httplib::Request&, httplib::Response& res, const std::exception_ptr& error) {
    std::string what = "unknown";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    log_.Line("error: a request failed: " + what);
    res.status = 500;
    res.set_content("internal error\n", kText);
  });

  // The queries of the score scripts hold a name, a score, a hash or a count, none of them secret;
  // other queries (someone passing the admin token there) and the Authorization header are never
  // written.
  http_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    bool scoreScript = req.path == "/AddScore.php" || req.path == "/TopScores.php" || req.path == "/GetRank.php";
    log_.Line(Field(req.remote_addr, 64) + " " + Field(req.method, 16) + " " +
              Field(scoreScript ? req.target : req.path, 300) + " " + std::to_string(res.status) + " " +
              std::to_string(res.body.size()));
  });
}

int ScoreServer::Bind(const std::string& host, int port) {
  if (port == 0) return http_.bind_to_any_port(host);
  return http_.bind_to_port(host, port) ? port : -1;
}

bool ScoreServer::Run() {
  bool served = http_.listen_after_bind();
  stopWaitEnded_ = true;
  return served;
}

void ScoreServer::Stop() {
  // A stop that comes before the serving loop has begun would be lost: wait for the loop first.
  while (!http_.is_running() && !stopWaitEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  http_.stop();
}

}  // namespace snail::server
