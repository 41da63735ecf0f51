// The user file on disk: reading it, replacing it safely, and setting a damaged one aside.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "profiles/ProfileList.h"
#include "profiles/UserFileReader.h"

namespace snail {

class UserFile {
 public:
  // Joined to the persistent data directory as text.
  static constexpr const char* kFileName = "/savedUsers.gd";

  static std::filesystem::path PathIn(const std::filesystem::path& dataDir);

  struct ReadResult {
    enum class Status { Missing, Read, Bad } status = Status::Missing;
    ProfileList list;                   // when Read
    std::string error;                  // when Bad: why the file is not a user file
    UserFileReader::Findings findings;  // when Read: fields repaired, bytes after the end
    std::string bytes;                  // when Read or Bad: the file as it was read
  };
  // Reads the file without changing anything on disk.
  static ReadResult Read(const std::filesystem::path& file);

  // Logs that the file cannot be read and renames it to a name beside it that no earlier damaged
  // file has, so the next save does not destroy what may still be recovered.
  static void SetAside(const std::filesystem::path& file, const std::string& error);

  // Logs each repaired field and the bytes after the end marker of a file that was read. A file
  // with repaired fields is kept beside as it was (the way a damaged file is) and replaced by the
  // repaired list, so the damage is reported once and the original stays for whoever looks.
  static void ReportFindings(const std::filesystem::path& file, const ReadResult& result);

  // Writes the list through a temporary file that is flushed and renamed over the old one: a crash
  // leaves the old file or the new one. Logs and returns false when the write fails.
  static bool Save(const std::filesystem::path& file, const ProfileList& list);
};

}  // namespace snail
