// The QR code encoder: the standard's fixed tables, symbols written down from another encoder
// (Debian's python3-qrcodegen) module for module, and an independent reader decoding what it makes.
#include "platform/text/QrCode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/gles2/PngFile.h"
#include "platform/text/Md5.h"
#include "support/QrReader.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

// The modules row by row from the top, '1' dark.
std::string Modules(const QrCode& code) {
  // The order matters: the digests of the larger symbols are taken over exactly this string,
  // without row separators.
  std::string text;
  for (int y = 0; y < code.size(); ++y)
    for (int x = 0; x < code.size(); ++x) text += code.dark(x, y) ? '1' : '0';
  return text;
}

// Printable bytes, `length` of them.
std::string Filler(std::size_t length) {
  std::string text;
  // Codes 33 ('!') to 122 ('z'), repeating after 90 characters, each a single byte in UTF-8.
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('!' + i % 90);
  return text;
}

TEST(QrCode, FormatAndVersionBitsAreTheStandardsTables) {
  // Indexed by mask, for level M. The level bits of M are 00, so mask 0 leaves just the standard's
  // fixed XOR pattern, 101010000010010.
  const std::uint32_t format[8] = {0b101010000010010, 0b101000100100101, 0b101111001111100, 0b101101101001011,
                                   0b100010111111001, 0b100000011001110, 0b100111110010111, 0b100101010100000};
  for (int mask = 0; mask < 8; ++mask) EXPECT_EQ(QrCode::FormatBits(mask), format[mask]) << "mask " << mask;
  // Symbols carry version bits from version 7 up. Above the low 12 check bits stands the version
  // itself: 0x07C94 >> 12 is 7 and 0x0A4D3 >> 12 is 10.
  const std::uint32_t version[4] = {0x07C94, 0x085BC, 0x09A99, 0x0A4D3};
  for (int v = 7; v <= 10; ++v) EXPECT_EQ(QrCode::VersionBits(v), version[v - 7]) << "version " << v;
}

TEST(QrCode, ErrorCorrectionOfAKnownBlock) {
  // "HELLO WORLD" at 1-M, the standard's worked example.
  const std::vector<std::uint8_t> data = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
  // Version 1-M has 16 data codewords and 10 for error correction; the data ends in the
  // alternating pad bytes 236 and 17.
  EXPECT_EQ(QrCode::ErrorCorrection(data, 10),
            (std::vector<std::uint8_t>{196, 35, 39, 119, 235, 215, 231, 226, 93, 23}));
}

TEST(QrCode, TakesTheSmallestVersionThatHoldsTheBytesAndRefusesMore) {
  // The most bytes each version holds at level M, and one more.
  const int most[11] = {0, 14, 26, 42, 62, 84, 106, 122, 152, 180, 213};
  // Version 1 has 16 data codewords, 128 bits; less 4 mode and 8 count bits, 116 remain, enough
  // for 14 bytes. Version 10 counts in 16 bits: 216 * 8 - 20 = 1708 bits hold 213 bytes. Entry 0
  // is a filler, as versions start at 1.
  for (int v = 1; v <= QrCode::kMaxVersion; ++v) {
    auto full = QrCode::Encode(Filler(static_cast<std::size_t>(most[v])));
    ASSERT_TRUE(full) << most[v] << " bytes";
    EXPECT_EQ(full->version(), v) << most[v] << " bytes";
    EXPECT_EQ(full->size(), 17 + 4 * v);
    // Past the last version Encode returns nothing, and the dereference below needs a value.
    if (v < QrCode::kMaxVersion) {
      EXPECT_EQ(QrCode::Encode(Filler(static_cast<std::size_t>(most[v] + 1)))->version(), v + 1);
    }
  }
  EXPECT_FALSE(QrCode::Encode(Filler(QrCode::kMaxBytes + 1)));
  // A mask is 0 to 7 or kBestMask; numbers outside these are refused, not wrapped or replaced.
  EXPECT_FALSE(QrCode::Encode("x", 8));
  EXPECT_FALSE(QrCode::Encode("x", -2));
}

TEST(QrCode, ASmallSymbolModuleForModule) {
  const char* rows[] = {
      "#######....##.#######", "#.....#..#.##.#.....#", "#.###.#.#...#.#.###.#", "#.###.#.#.#...#.###.#",
      "#.###.#.##..#.#.###.#", "#.....#.#.##..#.....#", "#######.#.#.#.#######", "........###..........",
      "#.#####..###..#####..", "##.##....####..###..#", "#...####..#.###....#.", "#..#.......###...####",
      "##..#.###...#.##.....", "........#.#.##.##.###", "#######..#.#.#...###.", "#.....#.###....#####.",
      "#.###.#.##.#...#....#", "#.###.#.#.#####.#....", "#.###.#.##..#.#..##..", "#.....#..#.#####.##..",
      "#######.##..#...#..#.",
  };
  auto code = QrCode::Encode("snailrace");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->version(), 1);
  // No mask was passed, so this is the encoder's own choice. Another choice would change modules
  // all over the symbol, and the rows below would differ with it.
  EXPECT_EQ(code->mask(), 2) << "the mask of the lowest penalty";
  for (int y = 0; y < code->size(); ++y) {
    std::string row;
    for (int x = 0; x < code->size(); ++x) row += code->dark(x, y) ? '#' : '.';
    EXPECT_EQ(row, rows[y]) << "row " << y;
  }
}

TEST(QrCode, LargerSymbolsMatchAnotherEncoder) {
  // Blocks of two lengths, version bits, the 16-bit count of version 10, given and chosen masks; the
  // digest is of the modules row by row ('1' dark).
  struct Case {
    std::string text;
    // The mask asked for. The symbol must report chosenMask, which equals this one unless
    // kBestMask leaves the choice to the encoder.
    int mask;
    int version;
    int chosenMask;
    const char* md5;
  };
  const Case cases[] = {
      {"https://snail.example/?room=ACDE", QrCode::kBestMask, 3, 6, "faa4d2c806e93d39645ee60c726515b7"},
      {"http://127.0.0.1:8080/index.html?room=WXYZ", 2, 3, 2, "73333221ece057715d2e2d512c803de2"},
      {"https://games.example.org/snailrace/play/index.html?room=HJKM&from=a-friend-who-wants-to-race-you-on-"
       "another-phone-now",
       QrCode::kBestMask, 7, 2, "a40344c904a711294c1f5c697d3259d7"},
      {"https://x.example/" + std::string(150, 'a') + "?room=PRTW", 5, 9, 5, "13a5d7f1aaafc1078cc2e01ed8ffe395"},
      {Filler(213), QrCode::kBestMask, 10, 2, "da03f920a4cd705ab75b53d0035a3b06"},
  };
  for (const Case& c : cases) {
    auto code = QrCode::Encode(c.text, c.mask);
    ASSERT_TRUE(code) << c.text;
    EXPECT_EQ(code->version(), c.version) << c.text;
    EXPECT_EQ(code->mask(), c.chosenMask) << c.text;
    // A digest tells that some module differs, not which one; the version and mask checked first
    // narrow it down.
    EXPECT_EQ(Md5Hex(Modules(*code)), c.md5) << c.text;
  }
}

// The symbol as a PNG of `scale` pixels a module, with its quiet zone.
void WriteSymbol(const QrCode& code, int scale, const std::filesystem::path& path) {
  const int side = (code.size() + 2 * QrCode::kQuietZone) * scale;
  std::vector<std::uint8_t> rgba;
  for (int py = 0; py < side; ++py)
    for (int px = 0; px < side; ++px) {
      // Integer division turns pixels into modules. In the margin the coordinates are negative or
      // past the last module, so this relies on dark answering false outside the symbol.
      const bool dark = code.dark(px / scale - QrCode::kQuietZone, py / scale - QrCode::kQuietZone);
      const std::uint8_t level = dark ? 0 : 255;
      rgba.insert(rgba.end(), {level, level, level, 255});
    }
  std::string error;
  // A fatal assertion leaves only this function, not the calling test, and compiles only because
  // the function returns void.
  ASSERT_TRUE(WritePng(path, side, side, rgba, error)) << error;
}

TEST(QrCode, AReaderDecodesEveryLengthAndEveryMask) {
  if (!HasQrReader()) GTEST_SKIP() << "zbarimg is not installed (zbar-tools; scripts/bootstrap)";
  TempDir dir;
  struct Case {
    std::string text;
    int mask;
  };
  std::vector<Case> cases = {{"A", QrCode::kBestMask},
                             {"https://snail.example/?room=ACDE", QrCode::kBestMask},
                             {"https://192.168.1.20:8443/games/snailrace/index.html?room=NPRT", QrCode::kBestMask},
                             {"http://h.example/" + std::string(120, 'q') + "?room=TWXY", QrCode::kBestMask},
                             {Filler(QrCode::kMaxBytes), QrCode::kBestMask}};
  // Forcing each mask in turn also covers those that the penalty would not pick for this text.
  for (int mask = 0; mask < 8; ++mask) cases.push_back({"https://snail.example/play/?room=KMNP", mask});
  for (const Case& c : cases) {
    auto code = QrCode::Encode(c.text, c.mask);
    ASSERT_TRUE(code) << c.text;
    // Each symbol overwrites the same file, so it has to be read before the next one is written.
    const auto png = dir.path() / "symbol.png";
    WriteSymbol(*code, 4, png);
    EXPECT_EQ(ReadQrCode(png), c.text) << "version " << code->version() << ", mask " << code->mask();
  }
}

}  // namespace
}  // namespace snail::test
