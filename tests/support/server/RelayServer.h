// A score server on a data folder of its own, for the tests of two phones meeting at its room relay.
#pragma once

#include <string>

#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::test {

class RelayServer {
 public:
  RelayServer();

  ServerProcess& process() { return process_; }
  int port() const { return process_.port(); }
  // The server's address as the game is given it: "http://127.0.0.1:PORT/".
  std::string base() const;

 private:
  TempDir dir_;
  ServerProcess process_;
};

}  // namespace snail::test
