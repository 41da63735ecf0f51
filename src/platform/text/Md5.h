// The MD5 digest of RFC 1321, used to sign score uploads (the browser build has no MD5 of its own).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace snail {

// The 16 digest bytes of `bytes`.
std::array<std::uint8_t, 16> Md5Digest(std::string_view bytes);

// The digest as 32 lowercase hexadecimal digits, two per byte in order ("d41d8cd9..." for "").
std::string Md5Hex(std::string_view bytes);

}  // namespace snail
