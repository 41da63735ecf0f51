// Printing rows and reading this process's memory.
#include "trial/TrialRow.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace snail::trial {

void Print(const TrialRow& row) {
  // The fields are written unescaped, so a tab or newline inside one would break the row's
  // columns.
  std::printf("row\t%s\t%s\t%d\t%d\t%s\t%s\n", row.trial.c_str(), row.tried.c_str(), row.failures, row.lost,
              row.problem.empty() ? "ok" : row.problem.c_str(), row.note.c_str());
  // Piped stdout is block-buffered; flushing hands over each row as its trial ends.
  std::fflush(stdout);
}

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // stod skips the padding and stops at the unit: "VmRSS: 20480 kB" gives 20.
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  // Zero means no reading was found.
  return 0;
}

}  // namespace snail::trial
