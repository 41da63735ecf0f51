// The QR code encoder: the bit stream, Reed–Solomon blocks over GF(256), the fixed patterns, the
// zigzag placement of the codewords and the choice of mask.
#include "platform/text/QrCode.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace snail {

namespace {

// Level M of versions 1–10 (index 0 unused): error correction codewords per block, and blocks.
constexpr std::array<int, 11> kEcPerBlock = {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26};
constexpr std::array<int, 11> kBlocks = {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5};
// The centres of the alignment patterns along each axis (version 1 has none).
constexpr std::array<std::array<int, 3>, 11> kAlignment = {
    {{}, {}, {6, 18}, {6, 22}, {6, 26}, {6, 30}, {6, 34}, {6, 22, 38}, {6, 24, 42}, {6, 26, 46}, {6, 28, 50}}};

std::size_t Count(int n) { return static_cast<std::size_t>(n); }

// Modules left for codewords once the fixed patterns are placed.
int RawDataModules(int version) {
  int modules = (16 * version + 128) * version + 64;
  if (version >= 2) {
    int aligns = version / 7 + 2;
    modules -= (25 * aligns - 10) * aligns - 55;
    if (version >= 7) modules -= 36;
  }
  return modules;
}

int TotalCodewords(int version) { return RawDataModules(version) / 8; }
int DataCodewords(int version) {
  return TotalCodewords(version) - kEcPerBlock[Count(version)] * kBlocks[Count(version)];
}
// Bits of the byte count: 8 up to version 9, 16 from 10.
int CountBits(int version) { return version <= 9 ? 8 : 16; }

// GF(256) with the polynomial x⁸ + x⁴ + x³ + x² + 1.
std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
  unsigned product = 0;
  for (int i = 7; i >= 0; --i) {
    product = (product << 1) ^ ((product >> 7) * 0x11DU);
    product ^= ((static_cast<unsigned>(b) >> i) & 1U) * a;
  }
  return static_cast<std::uint8_t>(product);
}

// Appends the low `count` bits of `value`, highest first.
void PutBits(std::vector<bool>& bits, std::uint32_t value, int count) {
  for (int i = count - 1; i >= 0; --i) bits.push_back(((value >> i) & 1U) != 0);
}

bool MaskFlips(int mask, int x, int y) {
  switch (mask) {
    case 0:
      return (x + y) % 2 == 0;
    case 1:
      return y % 2 == 0;
    case 2:
      return x % 3 == 0;
    case 3:
      return (x + y) % 3 == 0;
    case 4:
      return (x / 3 + y / 2) % 2 == 0;
    case 5:
      return x * y % 2 + x * y % 3 == 0;
    case 6:
      return (x * y % 2 + x * y % 3) % 2 == 0;
    default:
      return ((x + y) % 2 + x * y % 3) % 2 == 0;
  }
}

// The data codewords: mode, count, bytes, terminator, padding.
std::vector<std::uint8_t> DataCodewordsOf(std::string_view bytes, int version) {
  std::vector<bool> bits;
  PutBits(bits, 0b0100, 4);  // byte mode
  PutBits(bits, static_cast<std::uint32_t>(bytes.size()), CountBits(version));
  for (char c : bytes) PutBits(bits, static_cast<unsigned char>(c), 8);
  const std::size_t capacity = Count(DataCodewords(version)) * 8;
  PutBits(bits, 0, static_cast<int>(std::min<std::size_t>(4, capacity - bits.size())));
  PutBits(bits, 0, static_cast<int>((8 - bits.size() % 8) % 8));
  for (std::uint32_t pad = 0xEC; bits.size() < capacity; pad ^= 0xEC ^ 0x11) PutBits(bits, pad, 8);
  std::vector<std::uint8_t> codewords(bits.size() / 8);
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) codewords[i / 8] = static_cast<std::uint8_t>(codewords[i / 8] | (0x80U >> (i % 8)));
  return codewords;
}

// The data split into the version's blocks, each followed by its error correction, interleaved:
// the first codeword of every block, then the second, and so on; then the same for the corrections.
std::vector<std::uint8_t> InterleavedCodewords(const std::vector<std::uint8_t>& data, int version) {
  const int blocks = kBlocks[Count(version)];
  const int ec = kEcPerBlock[Count(version)];
  const int shortLength = DataCodewords(version) / blocks;  // the later blocks hold one more
  const int longBlocks = DataCodewords(version) % blocks;
  std::vector<std::vector<std::uint8_t>> dataBlocks, ecBlocks;
  auto next = data.begin();
  for (int b = 0; b < blocks; ++b) {
    const int length = shortLength + (b >= blocks - longBlocks ? 1 : 0);
    dataBlocks.emplace_back(next, next + length);
    next += length;
    ecBlocks.push_back(QrCode::ErrorCorrection(dataBlocks.back(), ec));
  }
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i <= Count(shortLength); ++i)
    for (const auto& block : dataBlocks)
      if (i < block.size()) out.push_back(block[i]);
  for (std::size_t i = 0; i < Count(ec); ++i)
    for (const auto& block : ecBlocks) out.push_back(block[i]);
  return out;
}

}  // namespace

std::vector<std::uint8_t> QrCode::ErrorCorrection(const std::vector<std::uint8_t>& data, int count) {
  // The generator (x − α⁰)(x − α¹)…(x − α^(count−1)), highest power first and its leading 1 left out.
  std::vector<std::uint8_t> generator(Count(count), 0);
  generator.back() = 1;
  std::uint8_t root = 1;
  for (int i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < generator.size(); ++j) {
      generator[j] = Multiply(generator[j], root);
      if (j + 1 < generator.size()) generator[j] ^= generator[j + 1];
    }
    root = Multiply(root, 0x02);
  }
  // The remainder of data · x^count divided by the generator.
  std::vector<std::uint8_t> remainder(Count(count), 0);
  for (std::uint8_t b : data) {
    const std::uint8_t factor = static_cast<std::uint8_t>(b ^ remainder.front());
    remainder.erase(remainder.begin());
    remainder.push_back(0);
    for (std::size_t j = 0; j < remainder.size(); ++j) remainder[j] ^= Multiply(generator[j], factor);
  }
  return remainder;
}

std::uint32_t QrCode::FormatBits(int mask) {
  // Level M's two bits are 00; a BCH (15, 5) code, then the fixed pattern that keeps it from all light.
  const auto data = static_cast<std::uint32_t>(mask);
  std::uint32_t remainder = data;
  for (int i = 0; i < 10; ++i) remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537U);
  return ((data << 10) | remainder) ^ 0x5412U;
}

std::uint32_t QrCode::VersionBits(int version) {
  const auto data = static_cast<std::uint32_t>(version);
  std::uint32_t remainder = data;
  for (int i = 0; i < 12; ++i) remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25U);
  return (data << 12) | remainder;
}

QrCode::QrCode(int version)
    : version_(version),
      size_(17 + 4 * version),
      modules_(Count(size_ * size_), 0),
      function_(Count(size_ * size_), 0) {}

std::optional<QrCode> QrCode::Encode(std::string_view bytes, int mask) {
  if (mask < kBestMask || mask > 7) return std::nullopt;
  int version = 1;
  while (version <= kMaxVersion &&
         4 + CountBits(version) + 8 * static_cast<int>(bytes.size()) > 8 * DataCodewords(version))
    ++version;
  if (version > kMaxVersion) return std::nullopt;

  QrCode code(version);
  code.DrawFunctionPatterns();
  code.PlaceCodewords(InterleavedCodewords(DataCodewordsOf(bytes, version), version));
  if (mask == kBestMask) {
    int lowest = 0;
    for (int candidate = 0; candidate < 8; ++candidate) {
      code.ApplyMask(candidate);
      code.DrawFormat(candidate);
      if (int penalty = code.Penalty(); candidate == 0 || penalty < lowest) {
        lowest = penalty;
        mask = candidate;
      }
      code.ApplyMask(candidate);  // flipping again undoes it
    }
  }
  code.ApplyMask(mask);
  code.DrawFormat(mask);
  code.mask_ = mask;
  return code;
}

void QrCode::Set(int x, int y, bool dark, bool function) {
  modules_[Index(x, y)] = dark ? 1 : 0;
  if (function) function_[Index(x, y)] = 1;
}

void QrCode::DrawFunctionPatterns() {
  for (int i = 0; i < size_; ++i) {
    Set(6, i, i % 2 == 0);
    Set(i, 6, i % 2 == 0);
  }
  DrawFinder(3, 3);
  DrawFinder(size_ - 4, 3);
  DrawFinder(3, size_ - 4);
  const auto& centres = kAlignment[Count(version_)];
  const std::size_t count = version_ == 1 ? 0 : version_ < 7 ? 2 : 3;
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = 0; j < count; ++j) {
      const bool nearFinder = (i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0);
      if (!nearFinder) DrawAlignment(centres[i], centres[j]);
    }
  DrawFormat(0);  // reserves the format areas; drawn again with the chosen mask
  if (version_ >= 7) {
    const std::uint32_t bits = VersionBits(version_);
    for (int i = 0; i < 18; ++i) {
      const bool dark = ((bits >> i) & 1U) != 0;
      const int a = size_ - 11 + i % 3, b = i / 3;
      Set(a, b, dark);
      Set(b, a, dark);
    }
  }
}

void QrCode::DrawFinder(int centreX, int centreY) {
  // Rings of 7 × 7 with its light separator around it, cut off by the symbol's edge.
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const int x = centreX + dx, y = centreY + dy;
      if (x < 0 || y < 0 || x >= size_ || y >= size_) continue;
      const int ring = std::max(std::abs(dx), std::abs(dy));
      Set(x, y, ring != 2 && ring != 4);
    }
}

void QrCode::DrawAlignment(int centreX, int centreY) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) Set(centreX + dx, centreY + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

void QrCode::DrawFormat(int mask) {
  const std::uint32_t bits = FormatBits(mask);
  auto bit = [bits](int i) { return ((bits >> i) & 1U) != 0; };
  // Around the top-left finder…
  for (int i = 0; i <= 5; ++i) Set(8, i, bit(i));
  Set(8, 7, bit(6));
  Set(8, 8, bit(7));
  Set(7, 8, bit(8));
  for (int i = 9; i < 15; ++i) Set(14 - i, 8, bit(i));
  // …and split between the other two, beside the module that is always dark.
  for (int i = 0; i < 8; ++i) Set(size_ - 1 - i, 8, bit(i));
  for (int i = 8; i < 15; ++i) Set(8, size_ - 15 + i, bit(i));
  Set(8, size_ - 8, true);
}

void QrCode::PlaceCodewords(const std::vector<std::uint8_t>& codewords) {
  // Two columns at a time from the right, up then down, stepping over the vertical timing pattern;
  // the remainder bits at the end stay light.
  std::size_t i = 0;
  for (int right = size_ - 1; right >= 1; right -= 2) {
    if (right == 6) right = 5;
    const bool upward = ((right + 1) & 2) == 0;
    for (int step = 0; step < size_; ++step)
      for (int j = 0; j < 2; ++j) {
        const int x = right - j, y = upward ? size_ - 1 - step : step;
        if (function_[Index(x, y)] || i >= codewords.size() * 8) continue;
        Set(x, y, ((static_cast<unsigned>(codewords[i / 8]) << (i % 8)) & 0x80U) != 0, false);
        ++i;
      }
  }
}

void QrCode::ApplyMask(int mask) {
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x)
      if (!function_[Index(x, y)] && MaskFlips(mask, x, y)) modules_[Index(x, y)] ^= 1;
}

namespace {

// The runs of one row or column, the quiet zone counted as light, to find 1:1:3:1:1 patterns with
// four light modules on one side.
class RunHistory {
 public:
  explicit RunHistory(int size) : size_(size) {}
  void Add(int run) {
    if (runs_[0] == 0) run += size_;  // the light border before the first run
    for (std::size_t i = runs_.size() - 1; i > 0; --i) runs_[i] = runs_[i - 1];
    runs_[0] = run;
  }
  int Finders() const {
    const int n = runs_[1];
    const bool core = n > 0 && runs_[2] == n && runs_[3] == n * 3 && runs_[4] == n && runs_[5] == n;
    return (core && runs_[0] >= n * 4 && runs_[6] >= n ? 1 : 0) + (core && runs_[6] >= n * 4 && runs_[0] >= n ? 1 : 0);
  }
  // The line's last run, with the light border after it.
  int End(bool dark, int run) {
    if (dark) {
      Add(run);
      run = 0;
    }
    Add(run + size_);
    return Finders();
  }

 private:
  int size_;
  std::array<int, 7> runs_{};
};

}  // namespace

int QrCode::Penalty() const {
  int penalty = 0;
  // Rule 1 (runs of five or more of one colour) and rule 3 (finder-like patterns), along rows, then columns.
  for (int across = 0; across < 2; ++across)
    for (int line = 0; line < size_; ++line) {
      RunHistory history(size_);
      bool runDark = false;
      int run = 0;
      for (int along = 0; along < size_; ++along) {
        const bool module = across == 0 ? dark(along, line) : dark(line, along);
        if (module == runDark) {
          ++run;
          penalty += run == 5 ? 3 : run > 5 ? 1 : 0;
          continue;
        }
        history.Add(run);
        if (!runDark) penalty += history.Finders() * 40;
        runDark = module;
        run = 1;
      }
      penalty += history.End(runDark, run) * 40;
    }
  // Rule 2: blocks of 2 × 2 of one colour.
  int darkCount = 0;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x) {
      darkCount += dark(x, y) ? 1 : 0;
      if (x + 1 < size_ && y + 1 < size_ && dark(x, y) == dark(x + 1, y) && dark(x, y) == dark(x, y + 1) &&
          dark(x, y) == dark(x + 1, y + 1))
        penalty += 3;
    }
  // Rule 4: 10 for every whole 5 % the dark share strays from half.
  const int total = size_ * size_;
  penalty += ((std::abs(darkCount * 20 - total * 10) + total - 1) / total - 1) * 10;
  return penalty;
}

}  // namespace snail
