// The browser's HTTP transport on the page's fetch(), following no redirect; callers see only
// HttpTransport, polled once a frame like the desktop's.
#pragma once

#include <memory>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransport.h"

namespace snail::net {

std::unique_ptr<HttpTransport> MakeFetchTransport(HttpTimeouts timeouts);
// Gives the engine its network: an HttpClient on fetch, in place of the offline one.
HttpClient& InstallFetchHttpClient(Engine& engine, HttpTimeouts timeouts = {});

}  // namespace snail::net
