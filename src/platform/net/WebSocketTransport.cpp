// The offline WebSocket transport and the origin rule shared by every transport's callers.
#include "platform/net/WebSocketTransport.h"

#include <string>
#include <string_view>

namespace snail::net {

namespace {
// Offline, a connection ends inside Start while still Connecting, so it reads Failed and Poll has
// nothing to do; a separate helper turns an http(s) address into a WebSocket one on the same host.
class OfflineWebSocketTransport final : public WebSocketTransport {
 public:
  void Start(std::shared_ptr<WebSocketChannel> channel) override { channel->Ended("No network"); }
  void Poll() override {}
  std::size_t openCount() const override { return 0; }
};
}  // namespace

std::unique_ptr<WebSocketTransport> MakeOfflineWebSocketTransport() {
  return std::make_unique<OfflineWebSocketTransport>();
}

std::string WebSocketAddressOnOrigin(std::string_view address, std::string_view path) {
  std::string scheme;
  if (address.starts_with("https://")) {
    scheme = "wss://";
    address.remove_prefix(8);
  } else if (address.starts_with("http://")) {
    scheme = "ws://";
    address.remove_prefix(7);
  } else {
    return {};
  }
  std::string_view host = address.substr(0, address.find_first_of("/?#"));
  if (host.empty()) return {};
  return scheme + std::string(host) + std::string(path);
}

}  // namespace snail::net
