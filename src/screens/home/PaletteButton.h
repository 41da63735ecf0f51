// The home screen's button for the colour-blind palette of the control games' zones.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Picture.h"

namespace snail {

class Sprite;

// Each press turns the palette on or off in the settings (the next race reads it) and plays the
// button click; the button shows the palette in force: its sprite's picture is OnPicture or
// OffPicture (a PressedLook beside it gives each its pressed form).
class PaletteButton : public Behaviour<PaletteButton> {
 public:
  // --- layout ---
  PicturePtr OffPicture;
  PicturePtr OnPicture;

  void Start() override { Show(); }
  void OnTouchDown() override { Toggle(); }
  void OnMouseDown() override { Toggle(); }
  void Toggle();

 private:
  void Show();
};

}  // namespace snail
