// Numbers as text: the score texts of labels and requests, and reading server answers, the same
// whatever the machine's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>
#include <random>
#include <string>

#include "platform/text/NumberFormat.h"

namespace snail::numfmt {
namespace {

// Checks three ways of writing numbers and the parsers that read them back, mostly through tables
// of values and expected texts. Formatting and parsing are also paired, so that what one writes
// the other must return exactly. The last tests repeat a small set of checks while the program's
// C++ or C locale uses a decimal comma, with a guard object that restores the locales afterwards.
TEST(NumberFormat, GroupsTwoDecimalsRoundingAsAReaderExpects) {
  const std::pair<double, std::string> cases[] = {
      {2000000 / 1000.0, "2,000.00"},
      {12345.6 / 1000.0, "12.35"},
      {0, "0.00"},
      {999.5, "999.50"},
      {1234567.891, "1,234,567.89"},
      {0.125, "0.13"},          // an exact half rounds away from zero
      {1005 / 1000.0, "1.01"},  // just below 1.005 as a double, 1.005 to a reader
      {999.995, "1,000.00"},
      {0.005, "0.01"},
      {0.004, "0.00"},
      {-1234.5, "-1,234.50"},
      {-0.001, "0.00"},
      {1e20, "100,000,000,000,000,000,000.00"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(GroupedTwoDecimals(value), text) << value;
}

TEST(NumberFormat, WritesTheGeneralFormWithAtMostFifteenSignificantDigits) {
  // 0.1 + 0.2 is 0.30000000000000004, which fifteen digits round to 0.3. 1e14 has fifteen digits
  // and is written out; 1e15 would need sixteen and takes an exponent.
  const std::pair<double, std::string> cases[] = {
      {1500.0, "1500"},
      {0, "0"},
      {-2.5, "-2.5"},
      {0.1 + 0.2, "0.3"},
      {static_cast<double>(1234.5678f), "1234.56774902344"},  // a float score widened to double
      {static_cast<double>(0.1f), "0.100000001490116"},
      {100000000000000.0, "100000000000000"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.23456789012346E+17"},
      {0.0001, "0.0001"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(General(value), text) << value;
}

TEST(NumberFormat, WritesTheShortestTextThatReadsBack) {
  EXPECT_EQ(Shortest(1500.0), "1500");
  EXPECT_EQ(Shortest(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(Shortest(12.345), "12.345");
  EXPECT_EQ(Shortest(-5.0), "-5");
  EXPECT_EQ(Shortest(1e15), "1E+15");
  EXPECT_EQ(Shortest(0.00001), "0.00001");
  EXPECT_EQ(Shortest(0.000001), "1E-06");
  // The float is judged as a float: widened to double it would need many more digits than 0.1.
  EXPECT_EQ(Shortest(0.1f), "0.1");
  EXPECT_EQ(Shortest(345.5f), "345.5");

  std::mt19937_64 random(7);
  // Drawing the exponent rather than the number spreads the values evenly over the sizes from
  // 1e-12 to 1e18.
  std::uniform_real_distribution<double> magnitude(-12, 18);
  for (int i = 0; i < 2000; ++i) {
    const double d = std::pow(10.0, magnitude(random)) * (i % 2 ? -1 : 1);
    const float f = static_cast<float>(d);
    EXPECT_EQ(ParseDouble(Shortest(d)), d) << Shortest(d);
    EXPECT_EQ(ParseFloat(Shortest(f)), f) << Shortest(f);
  }
}

TEST(NumberFormat, ReadsWholeNumbersWithAPointOnly) {
  EXPECT_EQ(ParseDouble("345.5"), 345.5);
  EXPECT_EQ(ParseFloat("345.5"), 345.5f);
  // White space around a number is accepted, but not inside it, as "1 2" below shows.
  EXPECT_EQ(ParseDouble(" 12\n"), 12.0);
  EXPECT_EQ(ParseDouble("+3"), 3.0);
  EXPECT_EQ(ParseDouble("-1E+03"), -1000.0);
  EXPECT_EQ(ParseInt("12"), 12);
  EXPECT_EQ(ParseInt("-7"), -7);
  for (const char* bad : {"", " ", "abc", "12abc", "1,5", "1 2", "0x10"}) {
    EXPECT_EQ(ParseDouble(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(ParseInt("12.0"), std::nullopt);
  // Too large for 32 bits, whose signed maximum is 2,147,483,647.
  EXPECT_EQ(ParseInt("99999999999"), std::nullopt);
  // The largest float is about 3.4e38, so this gives nothing rather than infinity.
  EXPECT_EQ(ParseFloat("1e39"), std::nullopt);
}

TEST(NumberFormat, ReadsGroupSeparatorsBackOnlyBetweenIntegerDigits) {
  EXPECT_EQ(ParseGroupedDouble("2,000.00"), 2000.0);
  EXPECT_EQ(ParseGroupedDouble("1,234,567.89"), 1234567.89);
  EXPECT_EQ(ParseGroupedDouble("-1,000"), -1000.0);
  EXPECT_EQ(ParseGroupedDouble("12.35"), 12.35);
  for (const char* bad : {",5", "1,", "1,.5", "1.0,0", "1,,0", "-,1", ""})
    EXPECT_EQ(ParseGroupedDouble(bad), std::nullopt) << bad;
  // These values have at most two decimals, so formatting loses nothing and the round trip can be
  // exact.
  for (double value : {0.0, 12.35, 2000.0, 1234567.89, -42.5})
    EXPECT_EQ(ParseGroupedDouble(GroupedTwoDecimals(value)), value);
}

// A locale that writes "1.234,5", as a German one does.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 asks for groups of three digits, repeated to the left.
  std::string do_grouping() const override { return "\3"; }
};

// Sets the program's locales for one test and puts the classic ones back.
class LocaleGuard {
 public:
  // Passing a null pointer to setlocale asks for the current name without changing it. The name is
  // copied into a string because a later setlocale call may overwrite the returned text.
  LocaleGuard() : cpp_(std::locale()), c_(std::setlocale(LC_ALL, nullptr)) {}
  ~LocaleGuard() {
    // The C++ locale goes back first, because installing a named one also sets the C locale; the
    // setlocale call after it then has the last word.
    std::locale::global(cpp_);
    std::setlocale(LC_ALL, c_.c_str());
  }

 private:
  std::locale cpp_;
  std::string c_;
};

void ExpectInvariantForms() {
  EXPECT_EQ(ParseDouble("345.5"), 345.5);
  EXPECT_EQ(ParseFloat("345.5"), 345.5f);
  EXPECT_EQ(ParseDouble("345,5"), std::nullopt);
  EXPECT_EQ(GroupedTwoDecimals(2000), "2,000.00");
  EXPECT_EQ(General(1234.5), "1234.5");
  EXPECT_EQ(Shortest(0.25), "0.25");
}

TEST(NumberFormat, IgnoresACommaDecimalLocaleOfTheProgram) {
  LocaleGuard guard;
  // The new locale owns the facet and deletes it, so there is no delete here.
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  ExpectInvariantForms();
}

TEST(NumberFormat, IgnoresTheGermanSystemLocale) {
  LocaleGuard guard;
  // A null result means the locale is missing and nothing was changed; the skip returns from the
  // test and the guard still runs.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed on this machine";
  // Proves that the comma is really in force, without which the checks below would show nothing.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  ExpectInvariantForms();
}

}  // namespace
}  // namespace snail::numfmt
