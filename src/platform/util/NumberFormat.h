// Numbers as text, the same on every machine whatever its locale: "." as the decimal point.
// The one place that converts floating-point numbers to and from text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace snail::numfmt {

// The shortest text that reads back to the same value ("1500", "0.1", "12.345"); very large or
// very small magnitudes in exponent form ("1E+15", "1E-05").
std::string Shortest(double value);
std::string Shortest(float value);
// The general form with at most `digits` significant digits, trailing zeros dropped (1500.0 gives
// "1500", 0.1 + 0.2 gives "0.3").
std::string General(double value, int digits = 15);
// Two decimals with "," between groups of three digits (2000 gives "2,000.00").
std::string GroupedTwoDecimals(double value);

// Reads a number written with "." as the decimal point; the whole text must be the number
// (surrounding spaces allowed). Empty when it is not one.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

}  // namespace snail::numfmt
