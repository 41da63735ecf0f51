// A line of text drawn at its object's place: colour, optional dark outline, size and alignment.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/render/Drawable.h"

namespace snail {

// Drawn in the game's one typeface. The object's position is the anchor: the text's vertical middle,
// and its left end, centre or right end by the alignment. Line breaks ("\n") start new lines below.
class TextLabel final : public Behaviour<TextLabel, Drawable> {
 public:
  enum class Alignment { Left, Center, Right };
  static constexpr Color kOutlineColor{0x2B / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1};  // #2B2233

  TextLabel() : Behaviour(DrawableKind::TextLabel) {}
  explicit TextLabel(std::string text) : TextLabel() { text_ = std::move(text); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // The outline effect around the letters.
  bool outline() const { return outline_; }
  void SetOutline(bool on) { outline_ = on; }
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(Color color) { outlineColor_ = color; }
  // Height of a line of text in world units (an interface camera's labels: in pixels), before the
  // object's scale.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }

 private:
  std::string text_;
  Color color_ = Color::White();
  bool outline_ = true;
  Color outlineColor_ = kOutlineColor;
  float fontSize_ = 1;
  Alignment alignment_ = Alignment::Center;
};

}  // namespace snail
