// The identifier of this installation.
#include "platform/storage/DeviceId.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Files.h"

namespace snail {
namespace {

// Makes, checks and keeps one random identifier per data directory. ForDataDir returns the stored
// one if it is valid, and otherwise makes another and reports through its flag whether it reached
// the disk. DeviceIdKeeper calls it once, at construction, so the identifier stays the same for
// the session while EndFrame repeats a failed write.
constexpr std::size_t kLength = 32;

std::string MakeIdentifier() {
  // Not the game's seeded random: every installation must get a different identifier.
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  // Each character carries 4 random bits, so 32 of them make 128.
  for (std::size_t i = 0; i < kLength; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

}  // namespace

bool DeviceId::IsValid(const std::string& text) {
  if (text.size() != kLength) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool DeviceId::Store(const std::filesystem::path& dataDir, const std::string& id) {
  std::error_code ec;
  // The error is not looked at: without the directory the write below fails and returns false.
  std::filesystem::create_directories(dataDir, ec);
  return Files::WriteAtomically(dataDir / kFileName, id + "\n");
}

std::string DeviceId::ForDataDir(const std::filesystem::path& dataDir, bool* stored) {
  if (stored) *stored = true;
  const std::filesystem::path file = dataDir / kFileName;
  if (Files::Exists(file)) {
    std::string error;
    auto text = Files::ReadAll(file, &error);
    // The file is written with a newline at its end, which IsValid would refuse as a 33rd
    // character, so line ends are stripped first.
    if (text) {
      while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
      if (IsValid(*text)) return *text;
      error = "not an identifier";
    }
    auto aside = Files::MoveAside(file);
    Log::Error("The device identifier file " + file.string() + " is damaged (" + error + "); " +
               (aside ? "moved it to " + aside->string() : "could not move it aside") + " and made a new one");
  }
  std::string id = MakeIdentifier();
  std::string error;
  if (!Files::WriteAtomically(file, id + "\n", &error)) {
    Log::Error("Cannot store the device identifier in " + file.string() + ": " + error +
               "; using it for this session and storing it as soon as the disk allows");
    if (stored) *stored = false;
  }
  return id;
}

std::string DeviceId::Get() { return Engine::Current().System<DeviceIdKeeper>().id(); }

DeviceIdKeeper::DeviceIdKeeper(Engine& engine) : dataDir_(DataDirectory::Of(engine)) {
  // Set in the body because stored_ is declared after id_: from the initializer list, the default
  // false would overwrite the answer ForDataDir had just written.
  id_ = DeviceId::ForDataDir(dataDir_, &stored_);
}

void DeviceIdKeeper::EndFrame() {
  // Once stored, the countdown no longer runs. From 300, the first retry comes on the 300th call.
  if (stored_ || --framesToRetry_ > 0) return;
  framesToRetry_ = kRetryFrames;
  // Another copy of the game may have stored one meanwhile; this session keeps its own either
  // way, so only a missing file is written.
  if (Files::Exists(dataDir_ / DeviceId::kFileName) || DeviceId::Store(dataDir_, id_)) {
    stored_ = true;
    Log::Info("Stored the device identifier in " + (dataDir_ / DeviceId::kFileName).string());
  }
}

}  // namespace snail
