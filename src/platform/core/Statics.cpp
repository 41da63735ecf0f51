// The registry of the game's named statics.
#include "platform/core/Statics.h"

#include <map>

namespace snail::Statics {

namespace {

// Made on first use: registrations run while the program's statics are being initialised.
std::map<std::string, Reset>& Registry() {
  static std::map<std::string, Reset> registry;
  return registry;
}

}  // namespace

bool Register(const char* name, Reset reset) {
  Registry().emplace(name, reset);
  return true;
}

void ResetAll() {
  for (const auto& [name, reset] : Registry()) reset();
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& entry : Registry()) names.push_back(entry.first);
  return names;
}

}  // namespace snail::Statics
