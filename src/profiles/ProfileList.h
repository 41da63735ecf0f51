// The ordered list of profiles, with the capacity and change counter the user file records.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "profiles/Profile.h"

namespace snail {

// Shared pointers, so a profile taken from the list stays valid when a load replaces the list
// (it then no longer sees later changes). The capacity grows as the user file expects: 0, then 4
// on the first addition, doubling whenever an addition finds the list full; clearing keeps it.
// The change counter goes up on every addition and every clearing.
class ProfileList {
 public:
  // The largest capacity an array in the user file can have.
  static constexpr std::int32_t kMaxCapacity = 0x7FFFFFC7;

  ProfileList() = default;
  // A list as read from a file: its profiles, the capacity of its array and its change counter.
  ProfileList(std::vector<std::shared_ptr<Profile>> profiles, std::int32_t capacity, std::int32_t version);

  void Add(std::shared_ptr<Profile> profile);
  void Add(Profile profile) { Add(std::make_shared<Profile>(std::move(profile))); }
  void Clear();

  std::int32_t Count() const { return static_cast<std::int32_t>(profiles_.size()); }
  bool empty() const { return profiles_.empty(); }
  std::size_t size() const { return profiles_.size(); }
  std::int32_t capacity() const { return capacity_; }
  std::int32_t version() const { return version_; }

  // The profile at `index`; null when the index is outside the list.
  Profile* At(std::int32_t index) const;
  const std::shared_ptr<Profile>& operator[](std::size_t index) const { return profiles_[index]; }
  std::shared_ptr<Profile> Last() const { return profiles_.empty() ? nullptr : profiles_.back(); }
  auto begin() const { return profiles_.begin(); }
  auto end() const { return profiles_.end(); }

  // Same profiles (every field) in the same order; capacity and counter do not count.
  bool SameRecords(const ProfileList& other) const;

  // The records as the user file held them when this list was last read from it or written to
  // it, so a save can tell this game's own changes from those another copy of the game made.
  void MarkStored();
  // The stored record at `index`; null when the list was never stored that long.
  const Profile* StoredAt(std::int32_t index) const;

 private:
  std::vector<std::shared_ptr<Profile>> profiles_;
  std::vector<Profile> stored_;
  std::int32_t capacity_ = 0;
  std::int32_t version_ = 0;
};

}  // namespace snail
