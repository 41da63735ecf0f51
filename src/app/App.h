// Runs the game as the command line asks.
#pragma once

#include "app/CommandLine.h"

namespace snail {

// Returns the process exit code.
int RunGame(const CommandLine& commandLine);

}  // namespace snail
