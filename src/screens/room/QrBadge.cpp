// The room screen's QR code on the interface camera.
#include "screens/room/QrBadge.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/QrPicture.h"
#include "platform/render/Sprite.h"

namespace snail {

void QrBadge::Show(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  side_ = 0;
  code_.reset();
  if (!text.empty()) {
    code_ = QrCode::Encode(text);
    if (!code_) Log::Error("The room's address is too long for a QR code: " + text);
  }
  if (Sprite* sprite = picture.get()) sprite->SetPicture(nullptr);
}

void QrBadge::LateUpdate() {
  Sprite* sprite = picture.get();
  const Camera* camera = Camera::main();
  if (!sprite || !camera || !code_) return;
  // The menu view's world units in pixels follow the window; so do the modules' whole pixels.
  const Vector3 middle = camera->WorldToScreenPoint({at.x, at.y, 0});
  const Vector3 corner = camera->WorldToScreenPoint({at.x, at.y + maxSide, 0});
  const float side = QrPicture::WholeModuleSide(*code_, corner.y - middle.y);
  // The middle on a whole pixel, so every module's edge is one too.
  const float half = side / 2;
  sprite->transform().SetPosition({std::round(middle.x - half) + half, std::round(middle.y - half) + half, 0});
  if (side == side_) return;
  side_ = side;
  sprite->SetPicture(QrPicture::Make(*code_, side, "room qr code"));
}

}  // namespace snail
