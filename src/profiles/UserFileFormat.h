// The names and numbers that make a user file a list of profiles.
#pragma once

#include <cstdint>

namespace snail::userfile {

inline constexpr const char* kLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kListClassName =
    "System.Collections.Generic.List`1[[Profile, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
    "PublicKeyToken=null]]";
inline constexpr const char* kArrayClassName = "Profile[]";
inline constexpr const char* kProfileClassName = "Profile";

inline constexpr const char* kItemsMember = "_items";
inline constexpr const char* kSizeMember = "_size";
inline constexpr const char* kVersionMember = "_version";

inline constexpr const char* kNameMember = "<PlayerProfileName>k__BackingField";
inline constexpr const char* kColorMember = "<SnailColorIndexNumber>k__BackingField";
inline constexpr const char* kIdMember = "<PlayerID>k__BackingField";
inline constexpr const char* kScoreMember = "<PlayerScore>k__BackingField";
inline constexpr const char* kRankMember = "<GlobalRank>k__BackingField";

// Colour indices run 0 … kColorCount − 1 (the snail palette).
inline constexpr std::int32_t kColorCount = 8;

// The object ids the game writes: list, library, array, then the profiles and after them their names.
inline constexpr std::int32_t kListId = 1;
inline constexpr std::int32_t kLibraryId = 2;
inline constexpr std::int32_t kArrayId = 3;
inline constexpr std::int32_t kFirstProfileId = 4;

}  // namespace snail::userfile
