// Plain file helpers for the persistent data: whole-file reads, crash-safe replacement, moving a
// damaged file out of the way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace snail {

class Files {
 public:
  static bool Exists(const std::filesystem::path& path);
  // The whole file as bytes; empty when it cannot be read (`error` then says why).
  static std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);
  // Replaces the file so that a crash at any moment leaves either the old or the new contents:
  // the bytes go to a temporary file beside it, which is flushed to disk and renamed over the old
  // one, and the rename itself is flushed. False (with `error`) when any step fails; the old file
  // is then untouched.
  static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
  // Removes the file; true when it is gone afterwards (also when it never existed).
  static bool Delete(const std::filesystem::path& path);
  // Renames a damaged file to "<name>.bad", or "<name>.bad-2", "-3" … so that an earlier moved
  // file is never overwritten. Returns the new path, empty when the rename failed.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                        std::string* error = nullptr);
  // The temporary file that WriteAtomically writes before the rename.
  static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
};

}  // namespace snail
