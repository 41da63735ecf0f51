// An HTTP transport that answers by URL from rules set by a test (or an offline demo): a body, an
// error, an error status, or no answer ever; each after a chosen number of frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace snail {
class Engine;
}

namespace snail::net {

class FakeHttpTransport : public HttpTransport {
 public:
  struct Reply {
    std::string body;
    std::string error;    // non-empty: the request fails with this text and no status
    int status = 200;     // outside 200–299: the request fails with "HTTP <status>"
    int afterFrames = 1;  // frames (polls) after the start at which the request is done; at least 1
    bool never = false;   // the request stays in flight for ever
  };

  FakeHttpTransport();

  // Puts a new HttpClient with this transport into the engine, in place of the platform's, and
  // returns the transport. Install it before the first request.
  static FakeHttpTransport& Install(Engine& engine);

  // Rules apply to URLs equal to `url`, or starting with it when it ends in "*". The reply is
  // chosen when a request starts; of several matching rules the latest one set wins.
  void Answer(std::string url, Reply reply);
  void AnswerBody(std::string url, std::string body, int afterFrames = 1);
  void AnswerError(std::string url, std::string error, int afterFrames = 1);
  void AnswerStatus(std::string url, int status, std::string body = {}, int afterFrames = 1);
  void NeverAnswer(std::string url);
  // The reply to URLs that no rule matches; at first a failed connection.
  void AnswerUnmatched(Reply reply) { unmatched_ = std::move(reply); }

  // Every URL started, in order.
  const std::vector<std::string>& requested() const { return requested_; }
  // How many started URLs equal `url` (or start with it, when it ends in "*").
  int CountRequested(const std::string& url) const;

  void Start(std::shared_ptr<HttpExchange> exchange) override;
  void Poll() override;
  std::size_t inFlight() const override { return pending_.size(); }

 private:
  struct Rule {
    std::string url;
    Reply reply;
  };
  struct Pending {
    std::shared_ptr<HttpExchange> exchange;
    Reply reply;
    int framesLeft;
  };
  static bool Matches(const std::string& pattern, const std::string& url);

  std::vector<Rule> rules_;
  Reply unmatched_;
  std::vector<Pending> pending_;
  std::vector<std::string> requested_;
};

}  // namespace snail::net
