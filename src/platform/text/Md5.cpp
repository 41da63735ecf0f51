// MD5 as RFC 1321 defines it: 64-byte blocks, four rounds of sixteen steps, little-endian words.
#include "platform/text/Md5.h"

#include <bit>
#include <cstring>

namespace snail {

namespace {

// Per-step left rotations, four per round, each repeated four times within its round.
constexpr std::array<int, 16> kShift = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// floor(abs(sin(i + 1)) * 2^32): the additive constants of the 64 steps.
constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Built from shifts, so the result does not depend on the host's byte order or on `p` being
// aligned: bytes 01 02 03 04 give 0x04030201. Four bytes must be readable at `p`.
std::uint32_t LoadLittleEndian(const std::uint8_t* p) {
  // Each byte is widened to unsigned first; left to promote to int, a byte of 0x80 or more shifted
  // by 24 would reach the sign bit.
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

void StoreLittleEndian(std::uint32_t v, std::uint8_t* p) {
  for (std::size_t i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Folds exactly 64 bytes at `block` into `state`. Each block starts from the state the previous
// one left, so blocks must be passed in message order.
void ProcessBlock(std::array<std::uint32_t, 4>& state, const std::uint8_t* block) {
  std::array<std::uint32_t, 16> x;
  for (std::size_t i = 0; i < 16; ++i) x[i] = LoadLittleEndian(block + 4 * i);
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (std::size_t i = 0; i < 64; ++i) {
    std::uint32_t f;
    std::size_t word;
    switch (i / 16) {
      case 0:
        f = (b & c) | (~b & d);
        word = i;
        break;
      case 1:
        f = (d & b) | (~d & c);
        // Each round visits all sixteen words in its own order; here steps 16, 17, 18 read words
        // 1, 6, 11.
        word = (5 * i + 1) % 16;
        break;
      case 2:
        f = b ^ c ^ d;
        word = (3 * i + 5) % 16;
        break;
      default:
        f = c ^ (b | ~d);
        word = (7 * i) % 16;
        break;
    }
    // The sums wrap modulo 2^32, as unsigned arithmetic does. Step 21 is in round 1, so it rotates
    // by kShift[4 + 1] = 9.
    std::uint32_t rotated = std::rotl(a + f + kSine[i] + x[word], kShift[(i / 16) * 4 + i % 4]);
    // The order matters: each variable is copied on before it is overwritten, and `b` changes
    // last.
    a = d;
    d = c;
    c = b;
    b += rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

std::array<std::uint8_t, 16> Md5Digest(std::string_view bytes) {
  std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::size_t whole = bytes.size() - bytes.size() % 64;
  for (std::size_t offset = 0; offset < whole; offset += 64) ProcessBlock(state, data + offset);

  // The tail: the remaining bytes, a 1 bit, zeros up to 56 mod 64, then the bit length (mod 2^64).
  std::array<std::uint8_t, 128> tail{};
  std::size_t rest = bytes.size() - whole;
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (rest > 0) std::memcpy(tail.data(), data + whole, rest);
  tail[rest] = 0x80;
  // The 0x80 byte and the 8 length bytes need 9 bytes after the rest: 55 + 9 fills one block
  // exactly, while 56 spills into a second.
  std::size_t tailSize = rest < 56 ? 64 : 128;
  // Widened before multiplying, so a 32-bit size_t cannot overflow.
  std::uint64_t bitLength = static_cast<std::uint64_t>(bytes.size()) * 8;
  for (std::size_t i = 0; i < 8; ++i) tail[tailSize - 8 + i] = static_cast<std::uint8_t>(bitLength >> (8 * i));
  for (std::size_t offset = 0; offset < tailSize; offset += 64) ProcessBlock(state, tail.data() + offset);

  std::array<std::uint8_t, 16> digest;
  for (std::size_t i = 0; i < 4; ++i) StoreLittleEndian(state[i], digest.data() + 4 * i);
  return digest;
}

std::string Md5Hex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(32);
  for (std::uint8_t byte : Md5Digest(bytes)) {
    // High half first: 0xd4 gives "d4".
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0x0f];
  }
  return hex;
}

}  // namespace snail
