// The data directory's lock between copies of the game.
#include "platform/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"

namespace snail {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& dir, double waitSeconds) {
  const std::filesystem::path file = dir / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // The save that follows meets the same unwritable directory and says so itself.
    Log::Debug("Cannot open the data directory's lock " + file.string() + ": " + std::strerror(errno) +
               "; saving without it");
    return;
  }
  // Polled rather than blocking, so a stuck holder costs a bounded wait, never a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Log::Error("Another copy of the game has held " + file.string() + " for more than " +
             std::to_string(static_cast<int>(waitSeconds * 1000)) + " ms; saving without the lock");
  ::close(fd);
}

DataDirectoryLock::~DataDirectoryLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace snail
