// An independent QR code reader for the tests: Debian's zbarimg (zbar-tools) on a PNG file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace snail::test {

// Whether zbarimg is installed (scripts/bootstrap installs it); tests skip with one line without it.
bool HasQrReader();

// The text of the one QR code zbarimg finds in the PNG at `png`; none when it finds none.
std::optional<std::string> ReadQrCode(const std::filesystem::path& png);

}  // namespace snail::test
