// Writing and checking the board's line format.
#include "BoardFile.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "Board.h"
#include "ServerLog.h"
#include "platform/text/NumberFormat.h"

namespace snail::server {

namespace {

// Turns a board into text lines and back, both directions sharing the header constant and the
// field order. Writing passes on each row as the board's Export hands it over, without collecting
// them first. Reading keeps the file's order, leaves repeated keys as separate rows and throws at
// the first fault, so a caller gets a list only when every line has passed.
bool PlainKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return true;
}

// Thirteen digits stay far below the 64-bit limit, so the sum cannot overflow; signs and spaces
// are refused.
std::optional<std::int64_t> ParseMillis(std::string_view text) {
  if (text.empty() || text.size() > 13) return std::nullopt;  // up to the year 2286
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::size_t WriteBoardFile(std::ostream& out, Board& board) {
  out << kBoardFileHeader << '\n';
  std::size_t written = 0;
  std::string line;
  board.Export([&](const StoredScore& row) {
    line.assign(row.key);
    line += '\t';
    line += numfmt::Shortest(row.score);
    line += '\t';
    line += std::to_string(row.updatedMs);
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    ++written;
  });
  // Flushing brings out errors still hidden by buffering. A failed write in the loop leaves the
  // stream in its failed state, so this one check covers every row.
  out.flush();
  if (!out) throw BoardFileError("the board file could not be written");
  return written;
}

std::vector<StoredScore> ReadBoardFile(std::istream& in) {
  std::string line;
  if (!std::getline(in, line) || line != kBoardFileHeader)
    throw BoardFileError(std::string("not a board file: its first line must be \"") + kBoardFileHeader + "\"");
  std::vector<StoredScore> rows;
  std::size_t number = 1;
  while (std::getline(in, line)) {
    ++number;
    auto bad = [&](const std::string& why) {
      return BoardFileError("line " + std::to_string(number) + " of the board file " + why + ": \"" +
                            Printable(line, 80) + "\"");
    };
    std::size_t firstTab = line.find('\t');
    // A missing first tab carries npos into secondTab, so the next test rejects lines with no tab,
    // one tab or more than two.
    std::size_t secondTab = firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
    if (secondTab == std::string::npos || line.find('\t', secondTab + 1) != std::string::npos)
      throw bad("does not have three tab-separated fields");
    std::string_view text(line);
    StoredScore row;
    row.key = std::string(text.substr(0, firstTab));
    if (!PlainKey(row.key)) throw bad("has an empty key or one with a control character");
    std::optional<double> score = numfmt::ParseDouble(text.substr(firstTab + 1, secondTab - firstTab - 1));
    if (!score || !std::isfinite(*score)) throw bad("has a score that is not a decimal number");
    row.score = *score;
    std::optional<std::int64_t> updated = ParseMillis(text.substr(secondTab + 1));
    if (!updated) throw bad("has a time that is not a whole number of milliseconds");
    row.updatedMs = *updated;
    rows.push_back(std::move(row));
  }
  // The loop ends alike at the end of the file and on a read error; without this check a partly
  // read board would pass as whole.
  if (in.bad()) throw BoardFileError("the board file could not be read");
  return rows;
}

}  // namespace snail::server
