// Numbers as text, the same on every machine whatever its locale: "." as the decimal point.
// The one place that converts floating-point numbers to and from text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace snail::numfmt {

// The shortest text that reads back to the same value ("1500", "0.1", "12.345"); very large or
// very small magnitudes in exponent form (from "1E+15" up, "1E+07" for a float, and from "1E-06"
// down).
std::string Shortest(double value);
std::string Shortest(float value);
// The general form with at most `digits` significant digits, the last one rounded, trailing zeros
// and a bare decimal point dropped (1500.0 gives "1500", 0.1 + 0.2 gives "0.3"); exponent form
// from 10^digits up and from "1E-06" down.
std::string General(double value, int digits = 15);
// Two decimals with "," between groups of three digits (2000 gives "2,000.00"). The value is first
// taken to 15 significant digits and then rounded half away from zero, so a score of 1005 / 1000
// shows as "1.01" as a reader expects, although the nearest double lies just below 1.005.
std::string GroupedTwoDecimals(double value);

// Reads a number written with "." as the decimal point; the whole text must be the number
// (surrounding spaces allowed). Empty when it is not one.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
// ParseDouble that also accepts "," between the digits before the decimal point, so the text of
// GroupedTwoDecimals reads back ("2,000.00" gives 2000).
std::optional<double> ParseGroupedDouble(std::string_view text);

}  // namespace snail::numfmt
