// The identifier of this installation.
#include "platform/storage/DeviceId.h"

#include <random>

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Files.h"

namespace snail {
namespace {

constexpr std::size_t kLength = 32;

std::string MakeIdentifier() {
  // Not the game's seeded random: every installation must get a different identifier.
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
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

std::string DeviceId::ForDataDir(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kFileName;
  if (Files::Exists(file)) {
    std::string error;
    auto text = Files::ReadAll(file, &error);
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
    Log::Error("Cannot store the device identifier in " + file.string() + ": " + error);
    return {};
  }
  return id;
}

std::string DeviceId::Get() { return ForDataDir(DataDirectory::Current()); }

}  // namespace snail
