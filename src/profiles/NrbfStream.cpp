// The byte-level pieces of the MS-NRBF binary serialization format.
#include "profiles/NrbfStream.h"

#include <cstring>

namespace snail::nrbf {

// Writes and reads little-endian integers, floats as their bit patterns, and length-prefixed
// strings. Output appends to its byte string, while Input moves an offset forward and checks the
// remaining bytes before each read, throwing BadFile through Fail when they run out.
void Output::Int32(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(u >> shift));
}

void Output::Float(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Int32(static_cast<std::int32_t>(bits));
}

void Output::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  // The low seven bits go first, with the top bit set while more follow: 300 is written as 0xAC
  // 0x02.
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  bytes_.append(text);
}

void Input::Fail(const std::string& what) const { throw BadFile(what + " at byte " + std::to_string(offset_)); }

void Input::Need(std::size_t count) {
  // Comparing with what remains avoids a sum of offset and count that could wrap.
  if (remaining() < count) Fail("the file ends early");
}

std::uint8_t Input::Byte() {
  Need(1);
  return static_cast<std::uint8_t>(bytes_[offset_++]);
}

std::int32_t Input::Int32() {
  Need(4);
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[offset_++])) << (8 * i);
  return static_cast<std::int32_t>(u);
}

float Input::Float() {
  const auto bits = static_cast<std::uint32_t>(Int32());
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Input::String() {
  // At most five bytes of seven bits each; the fifth may carry only the top bits of a 31-bit length.
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    const std::uint8_t b = Byte();
    // The limit also excludes the continuation bit, so the loop ends by the fifth byte.
    if (i == 4 && b > 0x07) Fail("a string length out of range");
    length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
    if ((b & 0x80) == 0) break;
  }
  Need(length);
  std::string text(bytes_.substr(offset_, length));
  offset_ += length;
  return text;
}

}  // namespace snail::nrbf
