// The persistent data directory.
#include "platform/storage/DataDirectory.h"

#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace snail {

// Picks the engine's directory or the fallback name and creates it when missing. A failed creation
// is only logged and the path is returned all the same, so callers must still handle failing
// writes.
std::filesystem::path DataDirectory::Of(Engine& engine) {
  std::filesystem::path dir = engine.dataDir().empty() ? std::filesystem::path("snailrace-data") : engine.dataDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data directory " + dir.string() + ": " + ec.message());
  }
  return dir;
}

std::filesystem::path DataDirectory::Current() { return Of(Engine::Current()); }

}  // namespace snail
