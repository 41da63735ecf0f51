// The platform's HTTP transport on the libcurl multi interface; callers see only HttpTransport.
#pragma once

#include <memory>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransport.h"

namespace snail::net {

std::unique_ptr<HttpTransport> MakeCurlTransport(HttpTimeouts timeouts);
// Gives the engine its network: an HttpClient on curl, in place of the offline one.
HttpClient& InstallCurlHttpClient(Engine& engine, HttpTimeouts timeouts = {});

}  // namespace snail::net
