// Reads the bytes of a user file back into a profile list.
#include "profiles/UserFileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/text/NumberFormat.h"
#include "platform/text/Utf8.h"
#include "profiles/NrbfStream.h"
#include "profiles/UserFileFormat.h"

namespace snail {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using namespace userfile;

namespace {

// Inline objects may nest (an array inside the list, a profile inside the array, a name inside the
// profile); nothing legitimate goes deeper than that.
constexpr int kMaxDepth = 8;

struct Null {};
struct Reference {
  std::int32_t id;
};
// A member's or an array slot's value: inline objects are stored in the table and become references.
using Value = std::variant<Null, Reference, std::int32_t, float>;

enum class ClassKind { List, Profile };

// The member list of a class record, checked against the one class it may be.
struct ClassInfo {
  ClassKind kind;
  // For each member in file order: which field of the known class it fills.
  std::vector<int> fields;
  std::vector<BinaryType> types;
};

struct ClassObject {
  const ClassInfo* info;
  std::array<Value, 5> fields;  // by field index of the known class
};
struct ArrayObject {
  std::int32_t length = 0;
  std::vector<std::pair<std::int32_t, Value>> entries;  // only the slots that are not empty
};
using Object = std::variant<ClassObject, ArrayObject, std::string>;

// The fields of the two known classes, by index, with the type each must have.
struct Field {
  const char* name;
  BinaryType type;
  PrimitiveType primitive;  // for primitives
};
constexpr Field kListFields[] = {
    {kItemsMember, BinaryType::Class, {}},
    {kSizeMember, BinaryType::Primitive, PrimitiveType::Int32},
    {kVersionMember, BinaryType::Primitive, PrimitiveType::Int32},
};
constexpr Field kProfileFields[] = {
    {kNameMember, BinaryType::String, {}},
    {kColorMember, BinaryType::Primitive, PrimitiveType::Int32},
    {kIdMember, BinaryType::Primitive, PrimitiveType::Int32},
    {kScoreMember, BinaryType::Primitive, PrimitiveType::Single},
    {kRankMember, BinaryType::Primitive, PrimitiveType::Int32},
};

class GraphReader {
 public:
  GraphReader(std::string_view bytes, UserFileReader::Findings& findings) : in_(bytes), findings_(findings) {}

  ProfileList Read() {
    ReadHeader();
    for (;;) {
      const std::size_t at = in_.offset();
      const RecordType type = in_.Record();
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (!ReadObjectRecord(type, 0)) {
        Fail("an unexpected record of type " + std::to_string(static_cast<int>(type)), at);
      }
    }
    // Bytes after the end of the message are not part of the graph; the caller says so.
    findings_.trailingBytes = in_.remaining();
    return Resolve();
  }

 private:
  [[noreturn]] void Fail(const std::string& what) { in_.Fail(what); }
  [[noreturn]] void Fail(const std::string& what, std::size_t at) {
    throw nrbf::BadFile(what + " at byte " + std::to_string(at));
  }
  // For what is wrong with the graph as a whole, found after all records were read.
  [[noreturn]] void FailGraph(const std::string& what) { throw nrbf::BadFile(what); }

  void ReadHeader() {
    if (in_.Record() != RecordType::SerializedStreamHeader) Fail("no serialization header");
    rootId_ = in_.Int32();
    in_.Int32();  // header id: not used by this format
    const std::int32_t major = in_.Int32();
    const std::int32_t minor = in_.Int32();
    if (major != 1 || minor != 0) Fail("format version " + std::to_string(major) + "." + std::to_string(minor));
  }

  void ReadLibrary() {
    const std::int32_t id = in_.Int32();
    in_.String();  // the library's name does not change what the records mean
    libraries_.push_back(id);
  }

  void NeedLibrary(std::int32_t id) {
    if (std::find(libraries_.begin(), libraries_.end(), id) == libraries_.end())
      Fail("a reference to an undeclared library " + std::to_string(id));
  }

  void Register(std::int32_t id, Object object) {
    if (!objects_.emplace(id, std::move(object)).second) Fail("object id " + std::to_string(id) + " used twice");
  }

  // Reads one object record of the given type (the type byte already read) into the table.
  // False when the type is not an object record this file can hold.
  bool ReadObjectRecord(RecordType type, int depth) {
    if (depth > kMaxDepth) Fail("objects nested too deep");
    switch (type) {
      case RecordType::ClassWithId: {
        const std::int32_t id = in_.Int32();
        const std::int32_t metadataId = in_.Int32();
        auto it = classInfos_.find(metadataId);
        if (it == classInfos_.end()) Fail("a class record pointing to unknown metadata " + std::to_string(metadataId));
        ReadClassValues(id, it->second, depth);
        return true;
      }
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: {
        const std::int32_t id = in_.Int32();
        const ClassInfo& info = ReadClassInfo(id, type == RecordType::ClassWithMembersAndTypes);
        ReadClassValues(id, info, depth);
        return true;
      }
      case RecordType::BinaryObjectString: {
        const std::int32_t id = in_.Int32();
        Register(id, in_.String());
        return true;
      }
      case RecordType::BinaryArray:
        ReadArray(depth);
        return true;
      default:
        return false;
    }
  }

  const ClassInfo& ReadClassInfo(std::int32_t id, bool withLibrary) {
    const std::string name = in_.String();
    ClassInfo info;
    std::span<const Field> fields;
    if (name == kListClassName) {
      info.kind = ClassKind::List;
      fields = kListFields;
    } else if (name == kProfileClassName) {
      info.kind = ClassKind::Profile;
      fields = kProfileFields;
    } else {
      Fail("an object of the class \"" + name + "\"");
    }
    const std::int32_t count = in_.Int32();
    if (count != static_cast<std::int32_t>(fields.size()))
      Fail("the class " + name + " with " + std::to_string(count) + " members");
    for (std::int32_t i = 0; i < count; ++i) {
      const std::string member = in_.String();
      auto it = std::find_if(fields.begin(), fields.end(), [&](const Field& f) { return member == f.name; });
      if (it == fields.end()) Fail("the class " + name + " with a member \"" + member + "\"");
      const int field = static_cast<int>(it - fields.begin());
      if (std::find(info.fields.begin(), info.fields.end(), field) != info.fields.end())
        Fail("the member " + member + " twice");
      info.fields.push_back(field);
    }
    for (std::int32_t i = 0; i < count; ++i) {
      const auto type = static_cast<BinaryType>(in_.Byte());
      if (type != fields[static_cast<std::size_t>(info.fields[static_cast<std::size_t>(i)])].type)
        Fail("a member of " + name + " of the wrong kind");
      info.types.push_back(type);
    }
    // The additional type information, in member order, for the members whose kind carries one.
    for (std::int32_t i = 0; i < count; ++i) {
      const Field& field = fields[static_cast<std::size_t>(info.fields[static_cast<std::size_t>(i)])];
      if (field.type == BinaryType::Primitive) {
        if (static_cast<PrimitiveType>(in_.Byte()) != field.primitive)
          Fail("a member of " + name + " of the wrong type");
      } else if (field.type == BinaryType::Class) {
        if (in_.String() != kArrayClassName) Fail("the list's items of the wrong type");
        NeedLibrary(in_.Int32());
      }
    }
    if (withLibrary) NeedLibrary(in_.Int32());
    auto [it, fresh] = classInfos_.emplace(id, std::move(info));
    if (!fresh) Fail("object id " + std::to_string(id) + " used twice");
    return it->second;
  }

  void ReadClassValues(std::int32_t id, const ClassInfo& info, int depth) {
    ClassObject object{&info, {}};
    for (std::size_t i = 0; i < info.fields.size(); ++i) {
      Value& value = object.fields[static_cast<std::size_t>(info.fields[i])];
      if (info.types[i] == BinaryType::Primitive) {
        const Field& field = (info.kind == ClassKind::List ? kListFields : kProfileFields)[info.fields[i]];
        if (field.primitive == PrimitiveType::Single)
          value = in_.Float();
        else
          value = in_.Int32();
      } else {
        value = ReadReferenceValue(depth);
      }
    }
    Register(id, object);
  }

  // A value that refers to an object: empty, a reference, or the object itself written inline.
  Value ReadReferenceValue(int depth) {
    const std::size_t at = in_.offset();
    const RecordType type = in_.Record();
    if (type == RecordType::ObjectNull) return Null{};
    if (type == RecordType::MemberReference) return Reference{in_.Int32()};
    const std::size_t before = objects_.size();
    std::int32_t id = PeekId();
    if (!ReadObjectRecord(type, depth + 1) || objects_.size() == before)
      Fail("an unexpected record of type " + std::to_string(static_cast<int>(type)), at);
    return Reference{id};
  }

  // The object id that the record about to be read starts with.
  std::int32_t PeekId() {
    nrbf::Input copy = in_;
    return copy.Int32();
  }

  void ReadArray(int depth) {
    const std::int32_t id = in_.Int32();
    if (in_.Byte() != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single)) Fail("an array that is not single");
    if (in_.Int32() != 1) Fail("an array of rank other than 1");
    ArrayObject array;
    array.length = in_.Int32();
    if (array.length < 0 || array.length > ProfileList::kMaxCapacity) Fail("an array length out of range");
    if (static_cast<BinaryType>(in_.Byte()) != BinaryType::Class || in_.String() != kProfileClassName)
      Fail("an array of something other than profiles");
    NeedLibrary(in_.Int32());
    // Every slot costs at least one byte except in runs of empty slots, which are counted, not
    // stored: the loop and the entries are both bounded by the file's length.
    std::int32_t filled = 0;
    while (filled < array.length) {
      const std::size_t at = in_.offset();
      const RecordType type = in_.Record();
      std::int64_t empties = 0;
      if (type == RecordType::ObjectNull) {
        empties = 1;
      } else if (type == RecordType::ObjectNullMultiple256) {
        empties = in_.Byte();
      } else if (type == RecordType::ObjectNullMultiple) {
        empties = in_.Int32();
      } else if (type == RecordType::MemberReference) {
        array.entries.emplace_back(filled++, Reference{in_.Int32()});
        continue;
      } else {
        const std::int32_t objectId = PeekId();
        if ((type != RecordType::ClassWithId && type != RecordType::ClassWithMembersAndTypes) ||
            !ReadObjectRecord(type, depth + 1))
          Fail("an unexpected record of type " + std::to_string(static_cast<int>(type)) + " in the array", at);
        array.entries.emplace_back(filled++, Reference{objectId});
        continue;
      }
      if (empties < 1 || empties > array.length - filled) Fail("a run of empty slots out of range", at);
      filled += static_cast<std::int32_t>(empties);
    }
    Register(id, std::move(array));
  }

  // --- from the object table to the profile list ------------------------------------------------

  const Object& Find(const Value& value, const char* what) {
    const Reference* ref = std::get_if<Reference>(&value);
    if (!ref) FailGraph(std::string(what) + " that is not a reference");
    auto it = objects_.find(ref->id);
    if (it == objects_.end()) FailGraph(std::string(what) + " pointing to a missing object " + std::to_string(ref->id));
    return it->second;
  }

  const ClassObject& FindClass(const Value& value, ClassKind kind, const char* what) {
    const auto* object = std::get_if<ClassObject>(&Find(value, what));
    if (!object || object->info->kind != kind) FailGraph(std::string(what) + " of the wrong class");
    return *object;
  }

  // The slots of the list name the profiles; a list whose size or slots disagree with the profile
  // records it holds (a slot empty or naming something else, two slots naming one record, a
  // record no slot names) has been damaged, and every profile record is still a profile the
  // player made: all of them are kept, and each disagreement is reported.
  ProfileList Resolve() {
    const ClassObject& list = FindClass(Reference{rootId_}, ClassKind::List, "a root");
    const auto* array = std::get_if<ArrayObject>(&Find(list.fields[0], "the list's items"));
    if (!array) FailGraph("the list's items are not an array");
    const std::int32_t size = std::get<std::int32_t>(list.fields[1]);
    const std::int32_t version = std::get<std::int32_t>(list.fields[2]);
    const std::size_t repairsBefore = findings_.repairs.size();
    if (size < 0 || size > array->length)
      Damaged("its size " + std::to_string(size) + " does not fit its " + std::to_string(array->length) + " slots");

    // Object ids of the profile records, in the order the slots name them, then those no slot names.
    std::vector<std::int32_t> ids;
    std::unordered_map<std::int32_t, std::int32_t> slotOf;
    auto entry = array->entries.begin();
    for (std::int32_t slot = 0; slot < std::clamp(size, 0, array->length); ++slot) {
      while (entry != array->entries.end() && entry->first < slot) ++entry;
      if (entry == array->entries.end() || entry->first != slot) {
        Damaged("its slot " + std::to_string(slot) + " is empty");
        continue;
      }
      const std::int32_t id = std::get<Reference>(entry->second).id;
      if (!IsProfile(id)) {
        Damaged("its slot " + std::to_string(slot) + " names object " + std::to_string(id) +
                ", which is not a profile");
      } else if (auto [it, fresh] = slotOf.emplace(id, slot); !fresh) {
        Damaged("its slots " + std::to_string(it->second) + " and " + std::to_string(slot) +
                " name one profile record");
      } else {
        ids.push_back(id);
      }
    }
    std::vector<std::int32_t> unnamed;
    for (const auto& [id, object] : objects_)
      if (IsProfile(id) && !slotOf.contains(id)) unnamed.push_back(id);
    std::sort(unnamed.begin(), unnamed.end());
    for (std::int32_t id : unnamed) {
      Damaged("the profile record " + std::to_string(id) + " is named by no slot");
      ids.push_back(id);
    }

    std::vector<std::shared_ptr<Profile>> profiles;
    for (std::size_t i = 0; i < ids.size(); ++i)
      profiles.push_back(MakeProfile(std::get<ClassObject>(objects_.at(ids[i])), static_cast<std::int32_t>(i)));
    if (findings_.repairs.size() > repairsBefore) Renumber(profiles);
    return ProfileList(std::move(profiles), std::max(array->length, static_cast<std::int32_t>(ids.size())), version);
  }

  bool IsProfile(std::int32_t id) const {
    auto it = objects_.find(id);
    if (it == objects_.end()) return false;
    const auto* object = std::get_if<ClassObject>(&it->second);
    return object && object->info->kind == ClassKind::Profile;
  }

  void Damaged(const std::string& what) { findings_.repairs.push_back("the list was damaged: " + what); }

  // A rebuilt list puts the profiles back in the order of their numbers when those still say it
  // (each number once, 0 up), and otherwise numbers them by their new positions, because the game
  // uses a profile's number as its position.
  void Renumber(std::vector<std::shared_ptr<Profile>>& profiles) {
    const auto byNumber = [](const auto& a, const auto& b) { return a->PlayerID < b->PlayerID; };
    std::vector<std::shared_ptr<Profile>> sorted = profiles;
    std::stable_sort(sorted.begin(), sorted.end(), byNumber);
    bool numbered = true;
    for (std::size_t i = 0; i < sorted.size(); ++i)
      numbered = numbered && sorted[i]->PlayerID == static_cast<std::int32_t>(i);
    if (numbered) {
      profiles = std::move(sorted);
      return;
    }
    for (std::size_t i = 0; i < profiles.size(); ++i) {
      const auto position = static_cast<std::int32_t>(i);
      if (profiles[i]->PlayerID == position) continue;
      Repaired(position, *profiles[i], "its number " + std::to_string(profiles[i]->PlayerID) + " is now its position");
      profiles[i]->PlayerID = position;
    }
  }

  // One damaged field does not cost the whole list: it is read as a safe value and reported, so
  // no NaN score, palette index out of range or broken text reaches the game.
  std::shared_ptr<Profile> MakeProfile(const ClassObject& object, std::int32_t slot) {
    auto profile = std::make_shared<Profile>();
    if (!std::holds_alternative<Null>(object.fields[0])) {
      const auto* name = std::get_if<std::string>(&Find(object.fields[0], "a profile name"));
      if (!name) FailGraph("a profile name that is not a string");
      profile->PlayerProfileName = *name;
    }
    profile->SnailColorIndexNumber = std::get<std::int32_t>(object.fields[1]);
    profile->PlayerID = std::get<std::int32_t>(object.fields[2]);
    profile->PlayerScore = std::get<float>(object.fields[3]);
    profile->GlobalRank = std::get<std::int32_t>(object.fields[4]);

    if (profile->PlayerProfileName && !utf8::IsValid(*profile->PlayerProfileName)) {
      profile->PlayerProfileName = utf8::Sanitize(*profile->PlayerProfileName);
      Repaired(slot, *profile, "its name is not valid UTF-8; the bad bytes read as U+FFFD");
    }
    if (!std::isfinite(profile->PlayerScore)) {
      Repaired(slot, *profile,
               "its score " + numfmt::Shortest(profile->PlayerScore) + " is not a finite number; read as 0");
      profile->PlayerScore = 0;
    }
    if (profile->SnailColorIndexNumber < 0 || profile->SnailColorIndexNumber >= kColorCount) {
      Repaired(slot, *profile,
               "its colour " + std::to_string(profile->SnailColorIndexNumber) + " is not 0 to 7; read as 0");
      profile->SnailColorIndexNumber = 0;
    }
    return profile;
  }

  void Repaired(std::int32_t slot, const Profile& profile, const std::string& what) {
    findings_.repairs.push_back("profile " + std::to_string(slot) + " (" + profile.Name() + "): " + what);
  }

  nrbf::Input in_;
  std::int32_t rootId_ = 0;
  std::vector<std::int32_t> libraries_;
  // Keyed by the id of the class record that declared the member list; ClassWithId points there.
  std::unordered_map<std::int32_t, ClassInfo> classInfos_;
  std::unordered_map<std::int32_t, Object> objects_;
  UserFileReader::Findings& findings_;
};

}  // namespace

std::optional<ProfileList> UserFileReader::Read(std::string_view bytes, std::string* error, Findings* findings) {
  Findings local;
  Findings& found = findings ? *findings : local;
  found = {};
  try {
    return GraphReader(bytes, found).Read();
  } catch (const nrbf::BadFile& bad) {
    if (error) *error = bad.what();
    return std::nullopt;
  }
}

}  // namespace snail
