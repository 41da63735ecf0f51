// The shared state of one GET between the request handle that game code holds and the transport
// that carries it out.
#pragma once

#include <string>

namespace snail::net {

struct HttpExchange {
  std::string url;
  bool done = false;
  // The handle was dropped before the answer came; the transport stops the transfer.
  bool abandoned = false;
  int status = 0;     // the HTTP status, 0 when no answer arrived
  std::string error;  // empty when the request succeeded
  std::string body;

  // Called once by the transport. A failure always carries a text, so an empty error means success.
  void Finish(int httpStatus, std::string answerBody, std::string errorText);
};

}  // namespace snail::net
