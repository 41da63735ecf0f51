// One row of the trial table: what was tried, how often it failed, what was lost.
#pragma once

#include <string>

namespace snail::trial {

struct TrialRow {
  std::string trial;
  std::string tried;
  int failures = 0;
  int lost = 0;
  // Empty when the row met its target; otherwise what went wrong, in a few words.
  std::string problem;
  // Figures worth seeing beside the counts ("kills during a write: 37").
  std::string note;
};

// Prints the row as one tab-separated line that scripts/trial turns into the table.
void Print(const TrialRow& row);

// The resident memory of this process in MB (Linux).
double ResidentMegabytes();

}  // namespace snail::trial
