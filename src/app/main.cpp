// snailrace: a casual touch racing game for two snails.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

// Parses the arguments, answers a bad command line, help or version itself, and otherwise returns
// what RunGame gives as the exit code.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto commandLine = snail::ParseCommandLine(args, error);
  if (!commandLine) {
    std::fprintf(stderr, "snailrace: %s\n%s", error.c_str(), snail::Usage().c_str());
    return 2;
  }
  // Tested before version, so with both set only the usage is printed.
  if (commandLine->help) {
    std::fputs(snail::Usage().c_str(), stdout);
    return 0;
  }
  if (commandLine->version) {
    std::fputs(snail::VersionLine().c_str(), stdout);
    return 0;
  }
  return snail::RunGame(*commandLine);
}
