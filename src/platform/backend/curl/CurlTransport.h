// The platform's HTTP transport on the libcurl multi interface; callers see only HttpTransport.
#pragma once

#include <memory>

#include "platform/net/HttpTransport.h"

namespace snail::net {

std::unique_ptr<HttpTransport> MakeCurlTransport(HttpTimeouts timeouts);

}  // namespace snail::net
