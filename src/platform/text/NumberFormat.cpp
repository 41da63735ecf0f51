// Numbers as text, independent of the locale.
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <system_error>
#include <type_traits>

namespace snail::numfmt {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Lays out the digits of a number as fixed text, or as d.dddE±XX when the exponent is at least
// `maxExponent` or below −5.
// (Appends rather than operator+: g++ 12 at -O3 warns falsely about `"text" + std::string`.)
std::string Layout(bool negative, std::string digits, int exponent, int maxExponent) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent >= maxExponent || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out += exp;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    return out += digits;
  }
  const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    return out.append(intDigits - digits.size(), '0');
  }
  out.append(digits, 0, intDigits);
  out += '.';
  return out.append(digits, intDigits);
}

// Scientific text "d.ddde±xx" of `value`: with `precision` significant digits, else with the
// fewest that read back as the same value.
template <class T>
std::string Scientific(T value, std::optional<int> precision) {
  char buf[64];
#if defined(__cpp_lib_to_chars)
  auto result = precision ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, *precision - 1)
                          : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  return std::string(buf, result.ptr);
#else
  // The browser build's libc++ has no floating-point to_chars: printf's correctly rounded
  // digits, and for the shortest form the first count of them that reads back as the value.
  auto print = [&](int digits) {
    int n = std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    return std::string(buf, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
  };
  if (precision) return print(*precision);
  constexpr int kMostDigits = std::numeric_limits<T>::max_digits10;
  for (int digits = 1; digits < kMostDigits; ++digits) {
    std::string text = print(digits);
    T back;
    if constexpr (std::is_same_v<T, float>)
      back = std::strtof(text.c_str(), nullptr);
    else
      back = std::strtod(text.c_str(), nullptr);
    if (back == value) return text;
  }
  return print(kMostDigits);
#endif
}

// Splits scientific text "d.dddde±x" into its digits and exponent.
template <class T>
std::string FromScientific(T value, int maxExponent, std::optional<int> precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  const std::string scientific = Scientific(value, precision);
  std::string_view text(scientific);
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return Layout(negative, digits, exponent, maxExponent);
}

// The whole of `text` as a floating-point number in the form std::from_chars reads, or nothing.
template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
  if (text.empty()) return std::nullopt;
  T value = 0;
#if defined(__cpp_lib_to_chars)
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
#else
  // libc++ 14 (the browser build) has no floating-point from_chars: the classic locale's stream
  // reads the same decimal forms. It would also take hexadecimal ones, which from_chars does not.
  std::string_view magnitude = text.substr(text.front() == '-' ? 1 : 0);
  std::string lower;
  for (char c : magnitude) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const T sign = text.front() == '-' ? T(-1) : T(1);
  if (lower == "inf" || lower == "infinity") return sign * std::numeric_limits<T>::infinity();
  if (lower == "nan") return std::numeric_limits<T>::quiet_NaN();
  if (magnitude.empty() || magnitude.front() == '+' || magnitude.front() == '-' ||
      magnitude.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
    return std::nullopt;
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  in >> std::noskipws >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return value;
#endif
}

}  // namespace

std::string Shortest(double value) { return FromScientific(value, 15, std::nullopt); }
std::string Shortest(float value) { return FromScientific(value, 7, std::nullopt); }
std::string General(double value, int digits) {
  digits = std::clamp(digits, 1, 17);
  return FromScientific(value, digits, digits);
}

std::string GroupedTwoDecimals(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Hundredths as a digit string: the 15 significant digits d1…d15 of |value| stand for
  // 0.d1…d15 × 10^(exponent + 1), so hundredths keep the first exponent + 3 of them.
  std::string hundredths = "0";
  if (value != 0) {
    const std::string scientific = Scientific(std::fabs(value), 15);
    std::string_view text(scientific);
    std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
      if (c != '.') digits += c;
    const int keep = std::atoi(std::string(text.substr(e + 1)).c_str()) + 3;
    if (keep >= static_cast<int>(digits.size())) {
      hundredths = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else if (keep >= 0) {
      hundredths = keep == 0 ? "0" : digits.substr(0, static_cast<std::size_t>(keep));
      if (digits[static_cast<std::size_t>(keep)] >= '5') {  // half away from zero
        std::size_t i = hundredths.size();
        while (i > 0 && hundredths[i - 1] == '9') hundredths[--i] = '0';
        if (i == 0)
          hundredths.insert(hundredths.begin(), '1');
        else
          ++hundredths[i - 1];
      }
    }
  }
  if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
  const std::size_t point = hundredths.size() - 2;
  std::string grouped;
  for (std::size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) grouped += ',';
    grouped += hundredths[i];
  }
  const bool negative = value < 0 && hundredths.find_first_not_of('0') != std::string::npos;
  std::string out = negative ? "-" : "";
  out += grouped;
  out += '.';
  out += std::string_view(hundredths).substr(point);
  return out;
}

std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return ParseFloating<double>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return ParseFloating<float>(text);
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseGroupedDouble(std::string_view text) {
  text = Trim(text);
  std::string plain;
  bool inIntegerPart = true;
  char previous = '\0';
  for (char c : text) {
    if (c == '.' || c == 'e' || c == 'E') inIntegerPart = false;
    if (c == ',') {
      // Only between digits of the integer part: "1,000" but not ",5", "1,.5" or "1.0,0".
      if (!inIntegerPart || !std::isdigit(static_cast<unsigned char>(previous))) return std::nullopt;
    } else {
      if (previous == ',' && !std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      plain += c;
    }
    previous = c;
  }
  if (previous == ',') return std::nullopt;
  return ParseDouble(plain);
}

}  // namespace snail::numfmt
