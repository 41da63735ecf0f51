// Shared rules of every transport: the outcome of an exchange and the text of an error status.
#include "platform/net/HttpTransport.h"

#include <utility>

namespace snail::net {

void HttpExchange::Finish(int httpStatus, std::string answerBody, std::string errorText) {
  if (done) return;
  done = true;
  status = httpStatus;
  body = std::move(answerBody);
  if (errorText.empty() && !IsSuccessStatus(httpStatus)) errorText = StatusErrorText(httpStatus);
  error = std::move(errorText);
}

bool IsSuccessStatus(int status) { return status >= 200 && status <= 299; }

std::string StatusErrorText(int status, std::string_view reason) {
  if (status <= 0) return "No answer from the server";
  std::string text = "HTTP " + std::to_string(status);
  if (!reason.empty()) {
    text += ' ';
    text += reason;
  }
  return text;
}

bool IsRedirectStatus(int status) { return status >= 300 && status <= 399; }

std::string RedirectErrorText(int status, std::string_view location) {
  // The browser hides a redirect's status and target from the page.
  std::string text = status > 0 ? "HTTP " + std::to_string(status) + " redirect" : std::string("HTTP redirect");
  if (!location.empty()) text += " to " + std::string(location);
  return text + " not followed";
}

}  // namespace snail::net
