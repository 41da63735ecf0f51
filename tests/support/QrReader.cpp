// Runs zbarimg on a picture and takes its one line of decoded text.
#include "support/QrReader.h"

#include <cstdio>
#include <cstdlib>

namespace snail::test {

bool HasQrReader() { return std::system("zbarimg --version >/dev/null 2>&1") == 0; }

std::optional<std::string> ReadQrCode(const std::filesystem::path& png) {
  // Only QR codes: a one-dimensional code read by chance in the modules would be a false answer.
  const std::string command = "zbarimg --quiet --raw -Sdisable -Sqrcode.enable '" + png.string() + "' 2>/dev/null";
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  if (::pclose(out) != 0 || text.empty() || text.back() != '\n') return std::nullopt;
  text.pop_back();  // zbarimg ends each symbol's text with a line break
  return text;
}

}  // namespace snail::test
