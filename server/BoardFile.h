// The plain text form of a whole board, for moving it between stores (--export, --import).
//
// The first line is "snail-score-board 1". Every further line is one key:
//   KEY <tab> SCORE <tab> UPDATED
// KEY as the game sends it (no tab, line break or other control character), SCORE a decimal number
// with "." as the decimal point that reads back to the stored value exactly, UPDATED the
// milliseconds since 1970 (UTC) at which the key reached that score (0: the time of the import).
// Lines end with a line feed; an export lists the keys best first.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScoreStore.h"

namespace snail::server {

class BoardFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kBoardFileHeader = "snail-score-board 1";

class Board;

// Writes the header, then one line per score of the board; returns the number of scores. Throws
// BoardFileError, or StoreError from the board.
std::size_t WriteBoardFile(std::ostream& out, Board& board);

// Reads a whole file; throws BoardFileError naming the first bad line, so a damaged file imports
// nothing rather than part of itself.
std::vector<StoredScore> ReadBoardFile(std::istream& in);

}  // namespace snail::server
