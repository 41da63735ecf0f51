// A TrueType font rendered into a distance-field atlas on demand, laid out for the drawing toolkit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw/GlyphSource.h"

namespace snail {

class SdfFont : public GlyphSource {
 public:
  static constexpr int kAtlasSize = 1024;
  static constexpr int kTexture = 1;  // the id draw lists use for this atlas
  // Glyphs are rendered at this pixel height with this many pixels of distance field around them;
  // the field falls from 128 at the edge by kDistanceScale per pixel.
  static constexpr int kGlyphPixels = 48;
  static constexpr int kPadding = 8;
  static constexpr float kDistanceScale = 128.0f / kPadding;

  // Loads the font file; on failure `error` says why and the result is empty.
  static std::unique_ptr<SdfFont> Load(const std::filesystem::path& path, std::string& error);
  ~SdfFont() override;

  int texture() const override { return kTexture; }
  FontMetrics metrics() const override { return metrics_; }
  float Layout(std::string_view utf8, float size, std::vector<GlyphQuad>& quads) override;
  int OutlineEdge(float outlineWidth, float size) const override;
  // Renders up to `budget` of the text's glyphs not yet in the atlas (a few milliseconds each),
  // so that a start can spread the first screen's text over frames; `budget` is lowered by those
  // rendered. True when every glyph of the text is in.
  bool Prepare(std::string_view utf8, int& budget);

  // The atlas: one byte per texel, rows from the top, kAtlasSize to a row; the texels of the solid
  // corner (kSolidU, kSolidV) are 255. Only the rows glyphs have reached so far are held (rowsHeld),
  // each followed by an empty row: the rest of the texture is never sampled.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }
  int rowsHeld() const { return static_cast<int>(atlas_.size() / kAtlasSize); }
  // The uv of a texel that is fully inside (for plain-coloured triangles).
  static constexpr float kSolidU = 1.5f / kAtlasSize, kSolidV = 1.5f / kAtlasSize;
  // Rows changed since the last call to ClearDirty (first, count); count 0 when nothing changed.
  int dirtyFirstRow() const { return dirtyFirst_; }
  int dirtyRowCount() const { return dirtyLast_ >= dirtyFirst_ ? dirtyLast_ - dirtyFirst_ + 1 : 0; }
  void ClearDirty();
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Glyph {
    bool hasBitmap = false;
    float advance = 0;     // font pixels at kGlyphPixels
    float x0 = 0, y0 = 0;  // bitmap top-left relative to the pen, font pixels, y down
    int w = 0, h = 0;      // bitmap size
    int ax = 0, ay = 0;    // place in the atlas
    int index = 0;         // glyph index in the font
  };
  struct FontData;

  SdfFont();
  const Glyph* GlyphFor(std::uint32_t codepoint);
  bool Place(int w, int h, int& x, int& y);

  std::unique_ptr<FontData> font_;
  std::vector<std::uint8_t> atlas_;
  std::unordered_map<std::uint32_t, Glyph> glyphs_;
  FontMetrics metrics_;
  float scale_ = 1;  // font units → pixels at kGlyphPixels
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyFirst_ = 0, dirtyLast_ = 0;  // the rows held at first
  bool fullLogged_ = false;
};

// Decodes one UTF-8 sequence at `i` (advanced past it); malformed bytes read as U+FFFD.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace snail
