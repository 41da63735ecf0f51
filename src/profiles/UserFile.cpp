// The user file on disk.
#include "profiles/UserFile.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "profiles/UserFileReader.h"
#include "profiles/UserFileWriter.h"

namespace snail {

// Turns the user file's bytes into a profile list and back, keeping no state between calls. Read
// sorts a file into missing, bad or read and puts everything later steps need into its result.
// SetAside takes the error of a bad one, while ReportFindings acts only on one that was read and
// may write its list back through Save.
std::filesystem::path UserFile::PathIn(const std::filesystem::path& dataDir) {
  // Joined as text because the name starts with a slash: the path operator / would take it as
  // absolute and drop dataDir.
  return std::filesystem::path(dataDir.string() + kFileName);
}

UserFile::ReadResult UserFile::Read(const std::filesystem::path& file) {
  ReadResult result;
  if (!Files::Exists(file)) return result;
  // Set before the first attempt, so both early returns below report Bad; only a complete parse
  // turns it into Read.
  result.status = ReadResult::Status::Bad;
  auto bytes = Files::ReadAll(file, &result.error);
  if (!bytes) return result;
  result.bytes = std::move(*bytes);
  auto list = UserFileReader::Read(result.bytes, &result.error, &result.findings);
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

void UserFile::ReportFindings(const std::filesystem::path& file, const ReadResult& result) {
  if (result.status != ReadResult::Status::Read) return;
  if (result.findings.trailingBytes > 0)
    Log::Info("The user file " + file.string() + " has " + std::to_string(result.findings.trailingBytes) +
              " bytes after its end marker; they are not part of the profiles and are ignored");
  // Trailing bytes alone end here: they are logged, but the file is not rewritten.
  if (result.findings.repairs.empty()) return;
  for (const std::string& repair : result.findings.repairs)
    Log::Error("The user file " + file.string() + ": " + repair);
  std::string error;
  // The copy must come before Save, which replaces the damaged original.
  auto copy = Files::KeepCopyAside(file, result.bytes, &error);
  if (!copy) {
    // Without a copy the damaged original stays where it is, until a copy can be kept.
    Log::Error("The user file " + file.string() + " was damaged; could not keep a copy of it (" + error +
               "), so it is left as it is");
    return;
  }
  Log::Error("The user file " + file.string() + " was damaged; kept it as it was in " + copy->string() +
             " and stored the repaired profiles");
  Save(file, result.list);
}

bool UserFile::Save(const std::filesystem::path& file, const ProfileList& list) {
  std::string error;
  if (Files::WriteAtomically(file, UserFileWriter::Write(list), &error)) return true;
  Log::Error("Cannot save the user file " + file.string() + ": " + error);
  return false;
}

}  // namespace snail
