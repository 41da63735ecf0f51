// The transport of an engine without a network.
#include "platform/net/OfflineTransport.h"

namespace snail::net {

namespace {
class OfflineTransport final : public HttpTransport {
 public:
  void Start(std::shared_ptr<HttpExchange> exchange) override { exchange->Finish(0, {}, "No network"); }
  void Poll() override {}
  std::size_t inFlight() const override { return 0; }
};
}  // namespace

std::unique_ptr<HttpTransport> MakeOfflineTransport() { return std::make_unique<OfflineTransport>(); }

}  // namespace snail::net
