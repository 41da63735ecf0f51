// A fresh temporary directory.
#include "support/TempDir.h"

#include <random>
#include <string>
#include <system_error>

namespace snail::test {

// Draws random names until create_directory makes a new one, so an existing directory is never
// adopted.
TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("snailrace-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing here.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace snail::test
