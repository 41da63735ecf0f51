// A fresh directory under the system's temporary directory, removed with its contents at the end.
#pragma once

#include <filesystem>

namespace snail::test {

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace snail::test
