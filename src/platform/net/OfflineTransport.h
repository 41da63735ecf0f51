// The transport of an engine that no backend gave a network: every request fails at once.
#pragma once

#include <memory>

#include "platform/net/HttpTransport.h"

namespace snail::net {

std::unique_ptr<HttpTransport> MakeOfflineTransport();

}  // namespace snail::net
