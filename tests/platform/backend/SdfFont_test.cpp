// The font atlas holds only the rows its glyphs have reached, and every row it takes on is marked
// for upload, so the texture never shows rows the atlas never wrote.
#include "platform/backend/gles2/SdfFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gles2/FontFinder.h"

namespace snail::test {
namespace {

// The game's font, loaded fresh for each test (skipped where none is installed).
class SdfFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto choice = FindGameFont();
    if (!choice) GTEST_SKIP() << "no game font installed";
    std::string error;
    font = SdfFont::Load(choice->path, error);
    ASSERT_TRUE(font) << error;
  }
  std::unique_ptr<SdfFont> font;
};

TEST_F(SdfFontTest, TheAtlasGrowsByTheRowsItsGlyphsReachAndMarksThemForUpload) {
  const int rowsAtFirst = font->rowsHeld();
  EXPECT_LT(rowsAtFirst, SdfFont::kGlyphPixels);  // the solid corner only
  ASSERT_GT(font->dirtyRowCount(), 0);
  EXPECT_EQ(font->dirtyFirstRow(), 0);
  EXPECT_EQ(font->dirtyFirstRow() + font->dirtyRowCount(), rowsAtFirst);
  font->ClearDirty();

  // Enough distinct glyphs for several shelves; after each line, every row held is either uploaded
  // already or marked now, and the vector holds exactly the rows held.
  std::vector<GlyphQuad> quads;
  int uploadedRows = rowsAtFirst;
  for (const char* line : {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "abcdefghijklm", "nopqrstuvwxyz", "0123456789!?%"}) {
    font->Layout(line, 20, quads);
    const int held = font->rowsHeld();
    EXPECT_EQ(font->atlas().size(), static_cast<std::size_t>(held) * SdfFont::kAtlasSize);
    if (held > uploadedRows) {
      ASSERT_GT(font->dirtyRowCount(), 0) << line;
      EXPECT_LE(font->dirtyFirstRow(), uploadedRows) << line;
      EXPECT_EQ(font->dirtyFirstRow() + font->dirtyRowCount(), held) << line;
    }
    uploadedRows = std::max(uploadedRows, held);
    font->ClearDirty();
  }
  EXPECT_GT(font->rowsHeld(), 2 * SdfFont::kGlyphPixels);  // more than one shelf
  EXPECT_LT(font->rowsHeld(), SdfFont::kAtlasSize);        // but not the whole texture

  // The row under the lowest glyph (read by filtering at its edge) is held, and empty.
  const std::vector<std::uint8_t>& atlas = font->atlas();
  const auto last = static_cast<std::ptrdiff_t>(font->rowsHeld() - 1) * SdfFont::kAtlasSize;
  EXPECT_TRUE(std::all_of(atlas.begin() + last, atlas.end(), [](std::uint8_t v) { return v == 0; }));
}

// A text's glyphs are rendered a budget at a time: repeats, line breaks and glyphs already in cost
// nothing, a character the font lacks counts once, and a prepared text lays out without rendering
// another glyph.
TEST_F(SdfFontTest, PreparingATextRendersItsMissingGlyphsABudgetAtATime) {
  const std::string text = "noon\nnoted \xE2\x98\x83";  // n, o, e, t, d, a space and a snowman
  struct Step {
    int budget;
    bool done;
    int left;  // of the budget
  };
  const Step steps[] = {{2, false, 0}, {0, false, 0}, {3, false, 0}, {5, true, 3}, {4, true, 4}};
  for (const Step& step : steps) {
    int budget = step.budget;
    EXPECT_EQ(font->Prepare(text, budget), step.done) << "budget " << step.budget;
    EXPECT_EQ(budget, step.left) << "budget " << step.budget;
  }
  const std::size_t glyphs = font->glyphCount();
  std::vector<GlyphQuad> quads;
  font->Layout(text, 20, quads);
  EXPECT_EQ(font->glyphCount(), glyphs);
  EXPECT_FALSE(quads.empty());
}

}  // namespace
}  // namespace snail::test
