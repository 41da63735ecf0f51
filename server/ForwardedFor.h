// The client behind a trusted reverse proxy: X-Forwarded-For is believed only from the proxies
// the operator names, and only as far back as their own entries go.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace snail::server {

// An IP address in its one canonical text ("::ffff:1.2.3.4" as "1.2.3.4"), or empty when `text`
// is none.
std::optional<std::string> CanonicalAddress(std::string_view text);

// The canonical addresses of the trusted proxies (--trusted-proxy).
using TrustedProxies = std::set<std::string>;

// The client address a request from `peer` stands for: `peer` itself unless it is a trusted proxy;
// otherwise the right-most address of `forwardedFor` that is not a trusted proxy (the one the
// nearest proxy saw; entries further left were written by the client and prove nothing). A
// missing or malformed entry where the client should be leaves the proxy's own address.
std::string ForwardedClient(const std::string& peer, std::string_view forwardedFor, const TrustedProxies& trusted);

}  // namespace snail::server
