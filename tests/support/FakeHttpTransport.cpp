// Answers GETs from rules by URL, frame by frame.
#include "support/FakeHttpTransport.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"

namespace snail::net {

// Stands in for the network behind an HttpClient: Start picks a reply for each exchange and queues
// it, and Poll counts the queue down and finishes what is due. The Answer helpers all feed one
// rule list, which is read only when a request starts. The client owns the transport, so the
// returned reference is good only while that client lives.
FakeHttpTransport& FakeHttpTransport::Install(Engine& engine) {
  auto transport = std::make_unique<FakeHttpTransport>();
  FakeHttpTransport& fake = *transport;
  engine.InstallSystem<HttpClient>(std::make_unique<HttpClient>(engine, std::move(transport)));
  return fake;
}

void FakeHttpTransport::Answer(std::string url, Reply reply) { rules_.push_back({std::move(url), std::move(reply)}); }

void FakeHttpTransport::AnswerBody(std::string url, std::string body, int afterFrames) {
  Reply reply;
  reply.body = std::move(body);
  reply.afterFrames = afterFrames;
  Answer(std::move(url), std::move(reply));
}

void FakeHttpTransport::AnswerError(std::string url, std::string error, int afterFrames) {
  Reply reply;
  reply.error = std::move(error);
  reply.status = 0;
  reply.afterFrames = afterFrames;
  Answer(std::move(url), std::move(reply));
}

void FakeHttpTransport::AnswerStatus(std::string url, int status, std::string body, int afterFrames) {
  Reply reply;
  reply.body = std::move(body);
  reply.status = status;
  reply.afterFrames = afterFrames;
  Answer(std::move(url), std::move(reply));
}

void FakeHttpTransport::NeverAnswer(std::string url) {
  Reply reply;
  reply.never = true;
  Answer(std::move(url), std::move(reply));
}

FakeHttpTransport::FakeHttpTransport() { unmatched_.error = "Couldn't connect to server"; }

bool FakeHttpTransport::Matches(const std::string& pattern, const std::string& url) {
  // A lone "*" leaves an empty prefix, which matches every URL.
  if (!pattern.empty() && pattern.back() == '*')
    return url.starts_with(std::string_view(pattern).substr(0, pattern.size() - 1));
  return pattern == url;
}

int FakeHttpTransport::CountRequested(const std::string& url) const {
  return static_cast<int>(std::count_if(requested_.begin(), requested_.end(),
                                        [&](const std::string& started) { return Matches(url, started); }));
}

void FakeHttpTransport::Start(std::shared_ptr<HttpExchange> exchange) {
  requested_.push_back(exchange->url);
  const Reply* reply = &unmatched_;
  // Searched from the newest rule back: with "a*" set first and "ab" second, "ab" gets the second
  // reply.
  for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule)
    if (Matches(rule->url, exchange->url)) {
      reply = &rule->reply;
      break;
    }
  // The reply is copied, so rules set later don't change a request in flight; a delay of 0 becomes
  // 1.
  pending_.push_back({std::move(exchange), *reply, std::max(1, reply->afterFrames)});
}

void FakeHttpTransport::Poll() {
  std::erase_if(pending_, [](Pending& pending) {
    if (pending.exchange->abandoned) return true;
    // With afterFrames 3 the count goes 2, 1, 0 and the third poll finishes the request.
    if (pending.reply.never || --pending.framesLeft > 0) return false;
    const Reply& reply = pending.reply;
    // An error text forces status 0, even if the reply kept its default 200.
    pending.exchange->Finish(reply.error.empty() ? reply.status : 0, reply.body, reply.error);
    return true;
  });
}

}  // namespace snail::net
