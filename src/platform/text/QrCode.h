// A QR code symbol of bytes: byte mode, error correction level M, versions 1 to 10, the mask with
// the lowest penalty. Written here rather than taken from Debian's libqrcodegen, which ships only
// headers and machine code: the page's Emscripten build needs the encoder as source.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace snail {

class QrCode {
 public:
  // Version 10 at level M holds 213 bytes: far more than a page's address with a room code.
  static constexpr int kMaxVersion = 10;
  static constexpr int kMaxBytes = 213;
  // The light border a reader needs around the symbol, in modules.
  static constexpr int kQuietZone = 4;
  // Encode's mask when it picks the one of the lowest penalty itself.
  static constexpr int kBestMask = -1;

  // The smallest symbol that holds `bytes`, with `mask` (0–7) or the best one; none when the bytes
  // are over kMaxBytes or the mask is not one of the eight.
  static std::optional<QrCode> Encode(std::string_view bytes, int mask = kBestMask);

  int version() const { return version_; }
  int mask() const { return mask_; }
  // Modules on a side: 17 + 4 × version.
  int size() const { return size_; }
  // The module in column `x` and row `y` from the top left; outside the symbol reads light.
  bool dark(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_ && modules_[Index(x, y)] != 0; }

  // The penalty of the standard's four rules for the symbol as it stands (lower reads better).
  int Penalty() const;
  // The 15 format bits of level M and `mask`, and the 18 version bits of `version` (7 and up).
  static std::uint32_t FormatBits(int mask);
  static std::uint32_t VersionBits(int version);
  // The error correction codewords of one block of `data`.
  static std::vector<std::uint8_t> ErrorCorrection(const std::vector<std::uint8_t>& data, int count);

 private:
  explicit QrCode(int version);
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x);
  }
  void Set(int x, int y, bool dark, bool function = true);
  void DrawFunctionPatterns();
  void DrawFinder(int centreX, int centreY);
  void DrawAlignment(int centreX, int centreY);
  void DrawFormat(int mask);
  void PlaceCodewords(const std::vector<std::uint8_t>& codewords);
  void ApplyMask(int mask);

  int version_;
  int size_;
  int mask_ = 0;
  std::vector<std::uint8_t> modules_;   // 1 dark
  std::vector<std::uint8_t> function_;  // 1 where a fixed pattern sits: no data, no mask
};

}  // namespace snail
