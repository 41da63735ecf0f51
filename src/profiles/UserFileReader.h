// Reads the bytes of a user file back into a profile list, or says why they are not one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/ProfileList.h"

namespace snail {

class UserFileReader {
 public:
  // What a readable file had wrong in single fields, and what followed its end marker.
  struct Findings {
    // One line per repair: a score that is not a finite number (read as 0), a colour outside
    // 0 … 7 (read as 0), a name that is not valid UTF-8 (its bad bytes read as U+FFFD), a list
    // whose size or slots disagree with its profile records (every record is kept).
    std::vector<std::string> repairs;
    // Bytes after the message end; they are not part of the list.
    std::size_t trailingBytes = 0;
  };

  // Accepts every encoding of the list that the format allows for its records: object ids in any
  // order, forward references, objects written inline or by reference, a name shared between
  // profiles, an absent name, members in any order. Anything else (another root class, a
  // truncated or damaged record) gives no list and an
  // `error` that says what and where. What is read is bounded by the input: no string, member
  // list or record count can exceed its size, so a hostile file costs at most time and memory
  // proportional to its length. A list that is read always has finite scores, colours 0 … 7 and
  // valid UTF-8 names; `findings` says which fields had to be repaired to get there.
  static std::optional<ProfileList> Read(std::string_view bytes, std::string* error = nullptr,
                                         Findings* findings = nullptr);
};

}  // namespace snail
