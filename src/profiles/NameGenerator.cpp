// Default names for profiles saved without one.
#include "profiles/NameGenerator.h"

#include "platform/core/Random.h"
#include "profiles/PrefsManager.h"

namespace snail::Assets {
namespace {

// Draws before giving up on chance: with 1000 names and fewer taken, a free one turns up long before.
constexpr int kMaxDraws = 10000;

}  // namespace

std::string NameGenerator::DoTheGeneration() {
  const int word = Random::Range(0, 10);
  const int number = Random::Range(0, 100);
  return kWords[word] + std::to_string(number);
}

bool NameGenerator::IsNameInProfileList(const std::string& Name) {
  for (const auto& profile : PrefsManager::playerProfileList)
    if (profile->PlayerProfileName == Name) return true;
  return false;
}

std::string NameGenerator::GenerateName() {
  std::string candidate;
  for (int draw = 0; draw < kMaxDraws && (candidate.empty() || IsNameInProfileList(candidate)); ++draw)
    candidate = DoTheGeneration();
  // Every short name may be taken (or nearly so): count on from 100 after a random word, which
  // ends because the list is finite.
  if (candidate.empty() || IsNameInProfileList(candidate)) {
    const char* word = kWords[Random::Range(0, 10)];
    for (long long number = 100;; ++number) {
      candidate = word + std::to_string(number);
      if (!IsNameInProfileList(candidate)) break;
    }
  }
  return candidate;
}

}  // namespace snail::Assets
