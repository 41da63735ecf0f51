// Reading X-Forwarded-For from the right, past the trusted proxies.
#include "ForwardedFor.h"

#include <boost/asio/ip/address.hpp>

namespace snail::server {

namespace asio = boost::asio;

std::optional<std::string> CanonicalAddress(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  boost::system::error_code error;
  asio::ip::address address = asio::ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  // Trusted proxies are matched as text, so an IPv4 address in its IPv6-mapped form must become
  // plain IPv4 to be found in the set.
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
  return address.to_string();
}

std::string ForwardedClient(const std::string& peer, std::string_view forwardedFor, const TrustedProxies& trusted) {
  if (!trusted.contains(peer)) return peer;
  std::string client = peer;
  // Takes one entry per turn from the right. With P and Q trusted, peer P and the header "X, C,
  // Q", Q is passed over and C returned; X is never read.
  while (!forwardedFor.empty()) {
    std::size_t comma = forwardedFor.rfind(',');
    std::string_view entry = comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
    forwardedFor = comma == std::string_view::npos ? std::string_view{} : forwardedFor.substr(0, comma);
    std::optional<std::string> address = CanonicalAddress(entry);
    // An empty or malformed entry ends the walk at the last trusted proxy reached.
    if (!address) return client;
    client = *address;
    if (!trusted.contains(client)) return client;
  }
  // Reached when the header is empty (the peer) or names trusted proxies only (its left-most
  // entry).
  return client;
}

}  // namespace snail::server
