// How the drawing toolkit and text labels set a line of text: size, colour, outline and alignment.
#pragma once

#include "platform/core/Color.h"

namespace snail {

enum class TextAlign { Left, Center, Right };
enum class TextBaseline { Alphabetic, Middle, Top, Bottom };

struct TextStyle {
  float size = 1;  // em height in canvas units
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextBaseline baseline = TextBaseline::Alphabetic;
  float outlineWidth = 0;  // canvas units; 0: no outline
  Color outlineColor{0x2B / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1};
};

}  // namespace snail
