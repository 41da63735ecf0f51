// Plain file helpers for the persistent data.
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>

namespace snail {
namespace {

// Reads whole data files and replaces them so that a reader finds the old content or the new, not
// a mixture. WriteAtomically fills a temporary beside the target, flushes it, renames it over the
// target and flushes the directory, in that order. A kill in between can leave a temporary, which
// RemoveLeftoverTemporaries recognises by the same prefix. Files to be set aside get a free ".bad"
// name, either by a rename or as a copy of given bytes.
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Reads errno, so it has to be called before a close or unlink during cleanup can change it.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes every byte, retrying short writes and interrupted calls.
bool WriteFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked: if 60 of 100 go out, data moves on by 60 and 40 are
    // left.
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename in `dir` durable; without it a power cut may bring the old name back.
void SyncDirectory(const std::filesystem::path& dir) {
  // A bare file name has an empty parent path, meaning the working directory. Failure here is not
  // reported, since the rename has already taken place.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool Files::Exists(const std::filesystem::path& path) {
  std::error_code ec;
  // A directory of that name, or a path that cannot be queried, counts as not existing.
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open for reading: " + std::string(std::strerror(errno)));
    return std::nullopt;
  }
  std::string bytes;
  // The last read usually comes up short and fails although it delivered bytes, which is why the
  // loop also asks gcount. A file of 70000 bytes arrives as 65536 and then 4464.
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  // Reaching the end sets the eof and fail bits but not bad, so a normal end passes this test.
  if (in.bad()) {
    SetError(error, "read failed");
    return std::nullopt;
  }
  return bytes;
}

std::string Files::TemporaryPrefixFor(const std::filesystem::path& path) { return path.filename().string() + ".tmp-"; }

bool Files::WriteAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // A fresh name per write: two processes (or two saves of one) never write into the same
  // temporary file, and neither can rename the other's half-written one.
  std::string temporary = (path.parent_path() / (TemporaryPrefixFor(path) + "XXXXXX")).string();
  // Replaces the six X in place, so temporary holds the real name from here on. It lies in the
  // target's directory because rename cannot cross file systems.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Errno("cannot create the temporary file"));
    return false;
  }
  // mkostemp makes the file private to the user; the data files are as readable as any other.
  ::fchmod(fd, 0644);
  if (!WriteFully(fd, bytes)) {
    SetError(error, Errno("write failed"));
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  // Flushed before the rename; otherwise a power cut could leave the final name on a file whose
  // bytes never reached the disk.
  if (::fsync(fd) != 0) {
    SetError(error, Errno("flush failed"));
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    SetError(error, Errno("close failed"));
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    SetError(error, Errno("rename failed"));
    ::unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(path.parent_path());
  return true;
}

int Files::RemoveLeftoverTemporaries(const std::filesystem::path& path, double minimumAgeSeconds) {
  const std::string prefix = TemporaryPrefixFor(path);
  const auto now = std::filesystem::file_time_type::clock::now();
  int removed = 0;
  std::error_code ec;
  const std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    // The 6 stands for the characters mkostemp fills in: for "save" the prefix "save.tmp-" has 9,
    // so a match has 15.
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
    std::error_code timeError;
    const auto written = entry.last_write_time(timeError);
    // A young temporary may belong to a write still going on in another process, so it stays, as
    // does one whose time cannot be read.
    if (timeError || std::chrono::duration<double>(now - written).count() < minimumAgeSeconds) continue;
    if (std::filesystem::remove(entry.path(), timeError)) ++removed;
  }
  return removed;
}

bool Files::Delete(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // Judged by whether the path is gone, so deleting a file that was never there succeeds.
  return !std::filesystem::exists(path, ec);
}

namespace {

// The first of "<name>.bad", "<name>.bad-2", … that does not exist yet.
std::optional<std::filesystem::path> FreeAsideName(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  for (int n = 1; n < 100000; ++n) {
    std::filesystem::path aside = path;
    aside += n == 1 ? ".bad" : ".bad-" + std::to_string(n);
    // A name whose state cannot be read is passed over, because a rename onto it could replace an
    // existing file.
    if (!std::filesystem::exists(aside, ec) && !ec) return aside;
  }
  SetError(error, "too many moved files beside it");
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> Files::MoveAside(const std::filesystem::path& path, std::string* error) {
  auto aside = FreeAsideName(path, error);
  if (!aside) return std::nullopt;
  std::error_code ec;
  std::filesystem::rename(path, *aside, ec);
  if (ec) {
    SetError(error, "cannot rename: " + ec.message());
    return std::nullopt;
  }
  SyncDirectory(path.parent_path());
  return aside;
}

std::optional<std::filesystem::path> Files::KeepCopyAside(const std::filesystem::path& path, std::string_view bytes,
                                                          std::string* error) {
  auto aside = FreeAsideName(path, error);
  // Here path only supplies the name: the file itself is neither read nor moved, and the copy
  // holds bytes.
  if (!aside || !WriteAtomically(*aside, bytes, error)) return std::nullopt;
  return aside;
}

}  // namespace snail
