// Paints a QR code: one light card, then each row's runs of dark modules as single rectangles.
#include "platform/render/QrPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/draw/Canvas.h"

namespace snail {

PicturePtr QrPicture::Make(const QrCode& code, float side, std::string name, QrPictureStyle style) {
  return MakePicture(std::move(name), {side, side}, {0.5f, 0.5f}, [code, side, style](Canvas& canvas) {
    // A soft border would blur every edge between a dark and a light module, which readers mind.
    canvas.SetAntialias(false);
    canvas.Rect({0, 0}, {side, side}, style.light);
    const float module = side / static_cast<float>(CardModules(code));
    for (int y = 0; y < code.size(); ++y) {
      const float top = side - static_cast<float>(QrCode::kQuietZone + y) * module;
      for (int x = 0; x < code.size();) {
        if (!code.dark(x, y)) {
          ++x;
          continue;
        }
        const int start = x;
        while (code.dark(x, y)) ++x;
        canvas.Rect({static_cast<float>(QrCode::kQuietZone + start) * module, top - module},
                    {static_cast<float>(QrCode::kQuietZone + x) * module, top}, style.dark);
      }
    }
  });
}

float QrPicture::WholeModuleSide(const QrCode& code, float maxSide) {
  const auto modules = static_cast<float>(CardModules(code));
  return std::max(1.0f, std::floor(maxSide / modules)) * modules;
}

}  // namespace snail
