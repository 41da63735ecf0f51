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
  // Writes `bytes` (the file as it was read) to the next free "<name>.bad" name beside it and
  // leaves the file itself alone, for a file that was repaired rather than refused.
  static std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path, std::string_view bytes,
                                                            std::string* error = nullptr);
  // The temporary files that WriteAtomically writes before the rename are "<name>.tmp-XXXXXX",
  // a fresh name for every write, so two processes saving the same file never share one.
  static std::string TemporaryPrefixFor(const std::filesystem::path& path);
  // Removes temporary files of `path` that are older than `minimumAgeSeconds`: left by a save
  // that was killed between writing and renaming.
  static int RemoveLeftoverTemporaries(const std::filesystem::path& path, double minimumAgeSeconds);
};

}  // namespace snail
