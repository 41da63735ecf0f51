// Helpers many screens share.
#include "common/Activator.h"

#include <cmath>

#include "platform/text/NumberFormat.h"

namespace snail {

// Stateless helpers for arithmetic and text.
int Activator::nfmod(int a, int b) {
  if (b == 0) return 0;
  // Integer division would cut towards zero: −1 / 8 is −0.125, floored to −1, so the result is −1
  // + 8 = 7.
  float quotient = std::floor(static_cast<float>(a) / static_cast<float>(b));
  return a - b * static_cast<int>(quotient);
}

std::string Activator::ScoreToCM(double Number) {
  // Written as a negation so that NaN also leaves here, undivided.
  if (!(Number > 0)) return numfmt::Shortest(Number);
  std::string text = numfmt::Shortest(Number / 1000.0);
  std::size_t point = text.find('.');
  // 12345 becomes "12.345"; with the point at 2 the text is cut to five characters, "12.34".
  if (point != std::string::npos && text.size() > point + 3) text.resize(point + 3);
  return text == "0.00" ? "0" : text;
}

int Activator::FindCharInString(std::string_view myString, char CharToFind) {
  for (std::size_t i = 0; i < myString.size(); ++i)
    if (myString[i] == CharToFind) return static_cast<int>(i);
  return static_cast<int>(myString.size()) - 3;
}

bool Activator::IsCharInString(std::string_view myString, char CharToFind) {
  return myString.find(CharToFind) != std::string_view::npos;
}

}  // namespace snail
