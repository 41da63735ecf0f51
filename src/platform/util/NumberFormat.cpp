// Numbers as text, independent of the locale.
#include "platform/util/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace snail::numfmt {

namespace {

// Formats and parses numbers with std::to_chars and std::from_chars, which ignore the locale.
// Shortest and General share FromScientific, which takes a number apart into a sign, bare digits
// and a decimal exponent; Layout then puts these together as fixed or exponent text.
// GroupedTwoDecimals works from fixed text instead. The parsers trim the text, drop a leading plus
// and accept a result only when the whole remainder was read.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Lays out the digits of a number as fixed text, or as d.dddE±XX when the exponent is at least
// `maxExponent` or below −5.
std::string Layout(bool negative, std::string digits, int exponent, int maxExponent) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent >= maxExponent || exponent < -5) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the digit.
  if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
  // 1500 arrives as digits "15" with exponent 3: four integer digits are needed, so two zeros are
  // added.
  if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
  return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// Splits scientific text "d.dddde±x" into its digits and exponent.
template <class T>
std::string FromScientific(T value, int maxExponent, std::optional<int> precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[64];
  // The precision of to_chars counts digits after the point, one fewer than the significant
  // digits.
  auto result = precision ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, *precision - 1)
                          : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return Layout(negative, digits, exponent, maxExponent);
}

}  // namespace

std::string Shortest(double value) { return FromScientific(value, 15, std::nullopt); }
std::string Shortest(float value) { return FromScientific(value, 7, std::nullopt); }
// Rounding comes before the layout choice: General(999.9, 3) becomes 1.00e+03, whose exponent 3
// reaches the limit, giving "1E+03".
std::string General(double value, int digits) { return FromScientific(value, digits, digits); }

std::string GroupedTwoDecimals(double value) {
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, 2);
  std::string text(buf, result.ptr);
  std::size_t point = text.find('.');
  std::string grouped;
  for (std::size_t i = 0; i < point; ++i) {
    // A comma goes where a multiple of three digits remains: 1234567 gets one before index 1 and
    // index 4.
    if (i > 0 && (point - i) % 3 == 0) grouped += ',';
    grouped += text[i];
  }
  // Tested on the rounded text, so -0.001 gives "0.00" without a minus.
  bool negative = value < 0 && text != "0.00";
  return (negative ? "-" : "") + grouped + text.substr(point);
}

std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  // std::from_chars takes a minus but not a plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Values beyond float's range, such as "1e39", fail here though ParseDouble reads them.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Reading "1.5" stops at the point, so ptr falls short of the end and the text is rejected.
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace snail::numfmt
