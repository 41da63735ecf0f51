// The ordered list of profiles.
#include "profiles/ProfileList.h"

#include <algorithm>

namespace snail {

// Keeps the live profiles behind shared pointers, beside value copies of the records as last
// stored. Edits made through the pointers reach only the live side until MarkStored copies them
// over. A new list marks itself stored at once, and its capacity is raised to at least the profile
// count, which lets Add test for a full list with ==.
ProfileList::ProfileList(std::vector<std::shared_ptr<Profile>> profiles, std::int32_t capacity, std::int32_t version)
    : profiles_(std::move(profiles)),
      capacity_(std::max(capacity, static_cast<std::int32_t>(profiles_.size()))),
      version_(version) {
  MarkStored();
}

void ProfileList::MarkStored() {
  stored_.clear();
  // A null entry becomes a default record, so stored indexes keep matching list indexes.
  for (const auto& profile : profiles_) stored_.push_back(profile ? *profile : Profile());
}

const Profile* ProfileList::StoredAt(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= stored_.size()) return nullptr;
  return &stored_[static_cast<std::size_t>(index)];
}

void ProfileList::Add(std::shared_ptr<Profile> profile) {
  if (Count() == capacity_) {
    // Grows 0, 4, 8, 16; past half of kMaxCapacity doubling could overflow, so it jumps to the
    // maximum.
    capacity_ = capacity_ == 0 ? 4 : (capacity_ > kMaxCapacity / 2 ? kMaxCapacity : capacity_ * 2);
  }
  profiles_.push_back(std::move(profile));
  // The counter wraps like the 32-bit one it mirrors; its value means nothing to the game.
  version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);
}

void ProfileList::Clear() {
  // stored_ is left alone, so StoredAt still answers after a clear.
  profiles_.clear();
  version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);
}

Profile* ProfileList::At(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return profiles_[static_cast<std::size_t>(index)].get();
}

bool ProfileList::SameRecords(const ProfileList& other) const {
  // Lists of different lengths are unequal, and a null entry matches only another null.
  return std::equal(begin(), end(), other.begin(), other.end(),
                    [](const auto& a, const auto& b) { return a && b ? a->SameRecord(*b) : a == b; });
}

}  // namespace snail
