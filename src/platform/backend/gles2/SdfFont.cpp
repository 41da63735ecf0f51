// A TrueType font rendered into a distance-field atlas on demand, laid out for the drawing toolkit.
#include "platform/backend/gles2/SdfFont.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace snail {

// Turns text into textured quads, rendering each glyph's distance field into a shared atlas the
// first time its codepoint is met. Load fills the font data and scale. Layout and Prepare then
// decode UTF-8 and ask GlyphFor, which caches each result and takes atlas room from Place. Place
// fills shelves left to right and grows the atlas downwards; both widen a dirty row range that
// stays until ClearDirty.
struct SdfFont::FontData {
  // The font info keeps a pointer into these bytes, so they must not be reallocated or freed while
  // it is in use.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

namespace {
constexpr int kSolidRows = 4;
}

SdfFont::SdfFont()
    : font_(std::make_unique<FontData>()), atlas_(static_cast<std::size_t>(kAtlasSize) * (kSolidRows + 1), 0) {
  // A small solid block in the corner, sampled by every plain-coloured triangle.
  for (int y = 0; y < kSolidRows; ++y)
    for (int x = 0; x < 4; ++x) atlas_[static_cast<std::size_t>(y) * kAtlasSize + static_cast<std::size_t>(x)] = 255;
  // Texels 4 and 5 stay empty, so filtering a glyph's left edge does not pick up the solid block.
  shelfX_ = 6;
  dirtyLast_ = rowsHeld() - 1;
}

SdfFont::~SdfFont() = default;

std::unique_ptr<SdfFont> SdfFont::Load(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the font " + path.string();
    return nullptr;
  }
  std::unique_ptr<SdfFont> font(new SdfFont());
  // One read of the whole file: byte by byte through a stream iterator it cost the page 13 ms.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  font->font_->bytes.resize(ec ? 0 : static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(font->font_->bytes.data()), static_cast<std::streamsize>(font->font_->bytes.size()));
  // Trims to what was really read; an unknown size gives zero bytes, which the length check below
  // rejects.
  font->font_->bytes.resize(static_cast<std::size_t>(in.gcount()));
  const unsigned char* data = font->font_->bytes.data();
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (font->font_->bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&font->font_->info, data, offset)) {
    error = "the font " + path.string() + " is not a TrueType font";
    return nullptr;
  }
  // The scale makes ascent to descent span kGlyphPixels, so the two metrics below are fractions
  // that add up to 1.
  font->scale_ = stbtt_ScaleForPixelHeight(&font->font_->info, kGlyphPixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font->font_->info, &ascent, &descent, &gap);
  float em = static_cast<float>(ascent - descent);
  font->metrics_ = {static_cast<float>(ascent) / em, static_cast<float>(-descent) / em};
  return font;
}

void SdfFont::ClearDirty() {
  // An inverted range means nothing is dirty, and the min and max updates elsewhere work on it
  // without a special case.
  dirtyFirst_ = kAtlasSize;
  dirtyLast_ = -1;
}

bool SdfFont::Place(int w, int h, int& x, int& y) {
  // One spare column follows each glyph: at shelfX_ 990 a width of 40 needs 1031 texels, so a new
  // shelf starts.
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfY_ += shelfHeight_ + 1;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kAtlasSize || w + 1 > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  // The glyph's rows and the empty one under them, which filtering at its lower edge reads.
  auto rows = static_cast<std::size_t>(std::min(y + h + 1, kAtlasSize));
  if (atlas_.size() < rows * kAtlasSize) {
    // Newly held rows are dirty even where empty, including the one below the glyph.
    dirtyFirst_ = std::min(dirtyFirst_, rowsHeld());
    dirtyLast_ = std::max(dirtyLast_, static_cast<int>(rows) - 1);
    atlas_.resize(rows * kAtlasSize, 0);
  }
  return true;
}

const SdfFont::Glyph* SdfFont::GlyphFor(std::uint32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
  stbtt_fontinfo* info = &font_->info;
  int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
  // '?' itself is let through with index 0, which ends the recursion below.
  if (index == 0 && codepoint != '?') {
    // Not in the font: show a question mark rather than nothing.
    const Glyph* fallback = GlyphFor('?');
    // Cached under the missing codepoint too, sharing the same atlas place, so the next look-up
    // hits at once.
    if (fallback) glyphs_[codepoint] = *fallback;
    return fallback;
  }
  Glyph g;
  g.index = index;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * scale_;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetGlyphSDF(info, scale_, index, kPadding, 128, kDistanceScale, &w, &h, &xoff, &yoff);
  // A glyph without an outline, such as a space, gives null but is still cached for its advance.
  if (sdf) {
    int ax = 0, ay = 0;
    if (Place(w, h, ax, ay)) {
      for (int row = 0; row < h; ++row)
        std::copy_n(sdf + static_cast<std::ptrdiff_t>(row) * w, w,
                    atlas_.begin() + static_cast<std::ptrdiff_t>(ay + row) * kAtlasSize + ax);
      g.hasBitmap = true;
      g.w = w;
      g.h = h;
      g.ax = ax;
      g.ay = ay;
      g.x0 = static_cast<float>(xoff);
      g.y0 = static_cast<float>(yoff);
      dirtyFirst_ = std::min(dirtyFirst_, ay);
      dirtyLast_ = std::max(dirtyLast_, ay + h - 1);
    } else if (!fullLogged_) {
      fullLogged_ = true;
      Log::Error("Font atlas is full: some characters are not shown");
    }
    stbtt_FreeSDF(sdf, nullptr);
  }
  return &(glyphs_[codepoint] = g);
}

// Appends to `quads` with y up from the baseline and returns the final pen position. At size 24, k
// is 0.5: a bitmap with y0 -40 and h 50 spans y from -5 to 20. Its lower edge therefore takes the
// larger v.
float SdfFont::Layout(std::string_view utf8, float size, std::vector<GlyphQuad>& quads) {
  float k = size / kGlyphPixels;  // font pixels → canvas units
  float pen = 0;
  const Glyph* previous = nullptr;
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n' || cp == '\r') continue;
    const Glyph* g = GlyphFor(cp);
    if (!g) continue;
    if (previous)
      pen += static_cast<float>(stbtt_GetGlyphKernAdvance(&font_->info, previous->index, g->index)) * scale_;
    if (g->hasBitmap) {
      constexpr float kInv = 1.0f / kAtlasSize;
      GlyphQuad q;
      q.min = {(pen + g->x0) * k, -(g->y0 + static_cast<float>(g->h)) * k};
      q.max = {(pen + g->x0 + static_cast<float>(g->w)) * k, -g->y0 * k};
      q.uvMin = {static_cast<float>(g->ax) * kInv, static_cast<float>(g->ay + g->h) * kInv};
      q.uvMax = {static_cast<float>(g->ax + g->w) * kInv, static_cast<float>(g->ay) * kInv};
      quads.push_back(q);
    }
    pen += g->advance;
    // The pointer survives later insertions, since an unordered_map does not move its elements.
    previous = g;
  }
  return pen * k;
}

bool SdfFont::Prepare(std::string_view utf8, int& budget) {
  for (std::size_t i = 0; i < utf8.size();) {
    const std::uint32_t cp = NextCodepoint(utf8, i);
    if (cp == '\n' || cp == '\r' || glyphs_.count(cp)) continue;
    // Checked only on a missing glyph, so text already cached succeeds even with no budget left.
    if (budget <= 0) return false;
    --budget;
    GlyphFor(cp);
  }
  return true;
}

int SdfFont::OutlineEdge(float outlineWidth, float size) const {
  // Width 1 at size 24 is 2 atlas pixels, giving 128 - 32 = 96. The clamp keeps the edge above
  // empty texels (0) and below the glyph's own edge (128).
  float pixels = outlineWidth / size * kGlyphPixels;
  return std::clamp(static_cast<int>(std::lround(128.0f - pixels * kDistanceScale)), 1, 127);
}

// Needs `i` inside the text and always consumes at least one byte, so callers' loops end. E2 82 AC
// gives 2, then 0x82, then 0x20AC.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c >= 0xF8) return 0xFFFD;
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed: decoding resumes with it, so a character after a cut-off
    // sequence is kept.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace snail
