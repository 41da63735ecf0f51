// A QR code as a picture: its dark modules as whole squares on a light card with the quiet zone.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/render/Picture.h"
#include "platform/text/QrCode.h"

namespace snail {

// The two colours of a QR code picture: far apart in brightness, as readers need.
struct QrPictureStyle {
  Color dark{0x2B / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1};  // the sticker outline's ink
  Color light = Color::White();
};

struct QrPicture {
  // A square picture `side` units wide (pivot in the middle): the card, and on it the symbol inset
  // by QrCode::kQuietZone modules. Squares meet edge to edge with no soft border, so neighbours
  // never show a seam and the modules stay crisp at any scale.
  static PicturePtr Make(const QrCode& code, float side, std::string name = "qr code", QrPictureStyle style = {});
  // The largest side up to `maxSide` at which a module is a whole number of units (of pixels, on an
  // interface camera); at least one unit a module.
  static float WholeModuleSide(const QrCode& code, float maxSide);
  // Modules on a side of the card: the symbol and its quiet zone on both sides.
  static int CardModules(const QrCode& code) { return code.size() + 2 * QrCode::kQuietZone; }
};

}  // namespace snail
