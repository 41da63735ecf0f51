// One table of a program's command-line options: its rows parse the arguments and write both the
// --help text and the README's table of options, so the three cannot drift apart.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/NumberFormat.h"

namespace snail {

// The text of one option, as --help and the README show it.
struct OptionText {
  OptionText(std::string name_, std::string value_, std::string help_, std::string details_ = "",
             std::string alias_ = "")
      : name(std::move(name_)),
        value(std::move(value_)),
        help(std::move(help_)),
        details(std::move(details_)),
        alias(std::move(alias_)) {}

  std::string name;     // "--frames"
  std::string value;    // what follows it ("N", "FILE", "house|none"); empty: a flag
  std::string help;     // one paragraph, for --help and the README
  std::string details;  // more, for the README only
  std::string alias;    // another name ("-h"), parsed but not shown
};

// "usage: <program> [options]", then `about` (lines of its own, if any) and the rows, each paragraph
// wrapped at 100 columns beside its name.
std::string OptionHelp(std::string_view program, const std::vector<OptionText>& rows, std::string_view about = {});
// The README's table: | option | what it does | with one row per option.
std::string OptionMarkdown(const std::vector<OptionText>& rows);

template <class Options>
class OptionTable {
 public:
  // Reads the option's value (empty for a flag) into the options; returns the error to show, if any.
  using Apply = std::function<std::optional<std::string>(Options&, const OptionText&, const std::string& value)>;
  struct Row {
    OptionText text;
    Apply apply;
  };

  // What an option that takes a value gets when the arguments end before it: an error of the table's
  // ("option --frames needs a value"), or an empty value, which each row refuses in its own words.
  enum class MissingValue { Refused, Empty };

  explicit OptionTable(std::vector<Row> rows, MissingValue missing = MissingValue::Refused)
      : rows_(std::move(rows)), missing_(missing) {}

  // On a bad option or value, `error` says what is wrong in one line and the result is false.
  bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const Row* row = Find(args[i]);
      if (!row) {
        error = "unknown option \"" + args[i] + "\"";
        return false;
      }
      std::string value;
      if (!row->text.value.empty()) {
        if (i + 1 < args.size()) {
          value = args[++i];
        } else if (missing_ == MissingValue::Refused) {
          error = "option " + args[i] + " needs a value";
          return false;
        }
      }
      if (auto problem = row->apply(options, row->text, value)) {
        error = *problem;
        return false;
      }
    }
    return true;
  }

  std::vector<OptionText> Texts() const {
    std::vector<OptionText> texts;
    for (const Row& row : rows_) texts.push_back(row.text);
    return texts;
  }

 private:
  const Row* Find(const std::string& arg) const {
    for (const Row& row : rows_)
      if (arg == row.text.name || (!row.text.alias.empty() && arg == row.text.alias)) return &row;
    return nullptr;
  }

  std::vector<Row> rows_;
  MissingValue missing_;
};

// The usual rows' parts: a flag, a whole number or a number in a range, a text that must not be empty.
namespace option {

template <class Options>
auto Flag(bool Options::*field) {
  return [field](Options& o, const OptionText&, const std::string&) -> std::optional<std::string> {
    o.*field = true;
    return std::nullopt;
  };
}

// A whole number from `min` to `max`, written in digits (no point, no exponent).
inline std::optional<long long> Whole(const std::string& text, long long min, long long max) {
  auto parsed = numfmt::ParseDouble(text);
  if (!parsed || *parsed != static_cast<double>(static_cast<long long>(*parsed)) ||
      *parsed < static_cast<double>(min) || *parsed > static_cast<double>(max) ||
      text.find_first_not_of("+-0123456789") != std::string::npos)
    return std::nullopt;
  return static_cast<long long>(*parsed);
}

template <class Options, class T>
auto Whole(T Options::*field, long long min, long long max) {
  return [=](Options& o, const OptionText& t, const std::string& text) -> std::optional<std::string> {
    auto n = Whole(text, min, max);
    if (!n)
      return "option " + t.name + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
             ", not \"" + text + "\"";
    o.*field = static_cast<T>(*n);
    return std::nullopt;
  };
}

template <class Options, class T>
auto Number(T Options::*field, double min, double max) {
  return [=](Options& o, const OptionText& t, const std::string& text) -> std::optional<std::string> {
    auto n = numfmt::ParseDouble(text);
    if (!n || !std::isfinite(*n) || *n < min || *n > max)
      return "option " + t.name + " needs a number from " + numfmt::Shortest(min) + " to " + numfmt::Shortest(max) +
             ", not \"" + text + "\"";
    o.*field = static_cast<T>(*n);
    return std::nullopt;
  };
}

// Any text but an empty one; `what` names it in the error ("a file name").
template <class Options, class T>
auto Text(T Options::*field, std::string what) {
  return [field, what = std::move(what)](Options& o, const OptionText& t,
                                         const std::string& text) -> std::optional<std::string> {
    if (text.empty()) return "option " + t.name + " needs " + what;
    o.*field = text;
    return std::nullopt;
  };
}

// One of the words of `choices` ("house", "none"), kept as given.
template <class Options, class T>
auto OneOf(T Options::*field, std::vector<std::string> choices) {
  return [field, choices = std::move(choices)](Options& o, const OptionText& t,
                                               const std::string& text) -> std::optional<std::string> {
    for (const std::string& choice : choices)
      if (text == choice) {
        o.*field = text;
        return std::nullopt;
      }
    std::string listed;
    for (std::size_t i = 0; i < choices.size(); ++i)
      listed += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return "option " + t.name + " needs " + listed + ", not \"" + text + "\"";
  };
}

}  // namespace option

}  // namespace snail
