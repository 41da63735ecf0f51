// The QR code picture: its dark squares cover exactly the dark modules inside the quiet zone, with
// no soft border, and its whole-module sizes.
#include "platform/render/QrPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/draw/Canvas.h"

namespace snail {
namespace {

TEST(QrPicture, DarkSquaresCoverTheDarkModulesInsideTheQuietZoneWithNoSoftBorder) {
  auto code = QrCode::Encode("https://snail.example/?room=ACDE");
  ASSERT_TRUE(code);
  const int modules = QrPicture::CardModules(*code);
  ASSERT_EQ(modules, code->size() + 8);
  // Three units a module, so every corner of a square sits on a whole unit.
  PicturePtr picture = QrPicture::Make(*code, static_cast<float>(3 * modules));
  EXPECT_EQ(picture->size, Vector2(static_cast<float>(3 * modules), static_cast<float>(3 * modules)));
  DrawList list;
  Canvas canvas(list);
  picture->draw(canvas);

  // Paints each triangle's box into a grid of modules (rows from the top), later over earlier: both
  // triangles of a square span its whole box.
  const QrPictureStyle style;
  const auto count = static_cast<std::size_t>(modules);
  std::vector<std::string> painted(count, std::string(count, '?'));  // rows of '#' dark, '.' light
  for (const DrawVertex& v : list.vertices) {
    EXPECT_EQ(v.extrude, Vector2()) << "a soft border";
    EXPECT_TRUE(v.color == ToRgba8(style.dark) || v.color == ToRgba8(style.light));
  }
  for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const DrawVertex& a = list.vertices[list.indices[i]];
    const DrawVertex& b = list.vertices[list.indices[i + 1]];
    const DrawVertex& c = list.vertices[list.indices[i + 2]];
    const bool dark = a.color == ToRgba8(style.dark);
    const float minX = std::min({a.position.x, b.position.x, c.position.x}) / 3;
    const float maxX = std::max({a.position.x, b.position.x, c.position.x}) / 3;
    const float minY = std::min({a.position.y, b.position.y, c.position.y}) / 3;
    const float maxY = std::max({a.position.y, b.position.y, c.position.y}) / 3;
    for (int y = static_cast<int>(std::lround(minY)); y < static_cast<int>(std::lround(maxY)); ++y)
      for (int x = static_cast<int>(std::lround(minX)); x < static_cast<int>(std::lround(maxX)); ++x)
        painted.at(static_cast<std::size_t>(modules - 1 - y)).at(static_cast<std::size_t>(x)) = dark ? '#' : '.';
  }
  for (int y = 0; y < modules; ++y) {
    std::string row;
    for (int x = 0; x < modules; ++x) row += code->dark(x - QrCode::kQuietZone, y - QrCode::kQuietZone) ? '#' : '.';
    EXPECT_EQ(painted[static_cast<std::size_t>(y)], row) << "row " << y << " of the card";
  }
}

TEST(QrPicture, AWholeModuleSideIsTheLargestThatFitsAndNeverUnderAUnitAModule) {
  auto code = QrCode::Encode("x");  // version 1: 21 modules, 29 with the quiet zone
  ASSERT_TRUE(code);
  const struct { float maxSide, side; } cases[] = {{290, 290}, {289.9f, 261}, {100, 87}, {29, 29}, {10, 29}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(QrPicture::WholeModuleSide(*code, c.maxSide), c.side) << c.maxSide;
}

}  // namespace
}  // namespace snail
