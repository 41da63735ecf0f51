// The help text and the README's table of a program's options.
#include "platform/text/OptionTable.h"

namespace snail {

namespace {

constexpr std::size_t kHelpColumn = 20;  // where a paragraph starts, beside its option
constexpr std::size_t kWidth = 100;

std::string Shown(const OptionText& row) { return row.value.empty() ? row.name : row.name + " " + row.value; }

// The paragraph's words in lines of at most kWidth columns, each after kHelpColumn spaces but the
// first, which continues `first`.
std::string Wrapped(std::string first, std::string_view text) {
  std::string out = std::move(first);
  std::size_t column = out.size() - (out.rfind('\n') + 1);  // npos + 1 is 0: no newline yet
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    if (column > kHelpColumn && column + 1 + word.size() > kWidth) {
      out += "\n" + std::string(kHelpColumn, ' ');
      column = kHelpColumn;
    } else if (column > kHelpColumn) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    start = end + 1;
  }
  return out + "\n";
}

}  // namespace

std::string OptionHelp(std::string_view program, const std::vector<OptionText>& rows, std::string_view about) {
  std::string out = "usage: " + std::string(program) + " [options]\n";
  if (!about.empty()) out += "\n" + std::string(about) + "\n\n";
  for (const OptionText& row : rows) {
    std::string left = "  " + Shown(row);
    // A long name stands on a line of its own, its paragraph under it: two spaces at least part a
    // name from its paragraph, which is how help2man tells them apart for the man pages.
    left += left.size() + 2 > kHelpColumn ? "\n" + std::string(kHelpColumn, ' ')
                                          : std::string(kHelpColumn - left.size(), ' ');
    out += Wrapped(left, row.help);
  }
  return out;
}

std::string OptionMarkdown(const std::vector<OptionText>& rows) {
  std::string out = "| option | meaning |\n|---|---|\n";
  for (const OptionText& row : rows) {
    std::string shown;
    for (char c : Shown(row)) shown += c == '|' ? std::string("\\|") : std::string(1, c);
    out += "| `" + shown + "` | " + row.help + (row.details.empty() ? "" : " " + row.details) + " |\n";
  }
  return out;
}

}  // namespace snail
