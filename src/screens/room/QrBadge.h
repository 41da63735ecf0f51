// A QR code that stands at a point of the menu view but is drawn by an interface camera in whole
// pixels a module, so it stays crisp and readable at any window size.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/text/QrCode.h"

namespace snail {

class Sprite;

class QrBadge : public Behaviour<QrBadge> {
 public:
  // --- layout ---
  Vector2 at;           // its middle, in world units of the menu view
  float maxSide = 0;    // world units
  Ref<Sprite> picture;  // on the "UI" layer

  // Shows `text` as a QR code (empty: none).
  void Show(const std::string& text);
  const std::string& text() const { return text_; }

  void LateUpdate() override;

 private:
  std::string text_;
  std::optional<QrCode> code_;
  float side_ = 0;  // pixels of the picture drawn
};

}  // namespace snail
