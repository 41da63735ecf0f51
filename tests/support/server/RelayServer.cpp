// A score server on a data folder of its own, for the tests of two phones meeting at its room relay.
#include "support/server/RelayServer.h"

#include <vector>

namespace snail::test {

RelayServer::RelayServer()
    : process_(std::vector<std::string>{"--data-dir", dir_.path().string(), "--create-secret"},
               dir_.path() / "server.log") {}

std::string RelayServer::base() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }

}  // namespace snail::test
