// The user file on disk.
#include "profiles/UserFile.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "profiles/UserFileReader.h"
#include "profiles/UserFileWriter.h"

namespace snail {

std::filesystem::path UserFile::PathIn(const std::filesystem::path& dataDir) {
  return std::filesystem::path(dataDir.string() + kFileName);
}

UserFile::ReadResult UserFile::Read(const std::filesystem::path& file) {
  ReadResult result;
  if (!Files::Exists(file)) return result;
  result.status = ReadResult::Status::Bad;
  auto bytes = Files::ReadAll(file, &result.error);
  if (!bytes) return result;
  auto list = UserFileReader::Read(*bytes, &result.error);
  if (!list) return result;
  result.status = ReadResult::Status::Read;
  result.list = std::move(*list);
  result.error.clear();
  return result;
}

void UserFile::SetAside(const std::filesystem::path& file, const std::string& error) {
  std::string moveError;
  auto aside = Files::MoveAside(file, &moveError);
  Log::Error("Cannot read the user file " + file.string() + " (" + error + "); " +
             (aside ? "moved it to " + aside->string() : "could not move it aside (" + moveError + ")") +
             "; going on with the profiles in memory");
}

bool UserFile::Save(const std::filesystem::path& file, const ProfileList& list) {
  std::string error;
  if (Files::WriteAtomically(file, UserFileWriter::Write(list), &error)) return true;
  Log::Error("Cannot save the user file " + file.string() + ": " + error);
  return false;
}

}  // namespace snail
