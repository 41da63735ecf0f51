// Turns the profile list into the bytes of a user file.
#include "profiles/UserFileWriter.h"

#include "profiles/NrbfStream.h"
#include "profiles/UserFileFormat.h"

namespace snail {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using namespace userfile;

namespace {

// Appends the whole file front to back into one Output: stream header and library, list object,
// backing array, profiles, end marker. The order of the calls in Write is therefore the layout of
// the file. The records refer to one another by object id, which lets the list name its array and
// the array name its profiles before they are written. Profile i has the id kFirstProfileId + i
// both in WriteArray and in Write, and the two must stay in step.
void WriteType(nrbf::Output& out, BinaryType type) { out.Byte(static_cast<std::uint8_t>(type)); }
void WritePrimitive(nrbf::Output& out, PrimitiveType type) { out.Byte(static_cast<std::uint8_t>(type)); }

void WriteHeaderAndLibrary(nrbf::Output& out) {
  out.Record(RecordType::SerializedStreamHeader);
  out.Int32(kListId);  // root
  out.Int32(-1);       // header id
  out.Int32(1);        // major version
  out.Int32(0);        // minor version
  out.Record(RecordType::BinaryLibrary);
  out.Int32(kLibraryId);
  out.String(kLibraryName);
}

void WriteList(nrbf::Output& out, const ProfileList& list) {
  out.Record(RecordType::SystemClassWithMembersAndTypes);
  out.Int32(kListId);
  out.String(kListClassName);
  out.Int32(3);
  out.String(kItemsMember);
  out.String(kSizeMember);
  out.String(kVersionMember);
  // The three types follow the order of the member names, and the details they need come after
  // them in that same order: class name and library id for the items, then a primitive type for
  // each integer.
  WriteType(out, BinaryType::Class);
  WriteType(out, BinaryType::Primitive);
  WriteType(out, BinaryType::Primitive);
  out.String(kArrayClassName);
  out.Int32(kLibraryId);
  WritePrimitive(out, PrimitiveType::Int32);
  WritePrimitive(out, PrimitiveType::Int32);
  out.Record(RecordType::MemberReference);
  out.Int32(kArrayId);
  out.Int32(list.Count());
  out.Int32(list.version());
}

// Empty slots go out as runs: one as ObjectNull, up to 255 with a one-byte count, more with an int32.
void WriteEmptySlots(nrbf::Output& out, std::int32_t count) {
  // A count of 0, a list filled to its capacity, writes no record at all.
  if (count == 1) {
    out.Record(RecordType::ObjectNull);
  } else if (count >= 2 && count <= 255) {
    out.Record(RecordType::ObjectNullMultiple256);
    out.Byte(static_cast<std::uint8_t>(count));
  } else if (count >= 256) {
    out.Record(RecordType::ObjectNullMultiple);
    out.Int32(count);
  }
}

void WriteArray(nrbf::Output& out, const ProfileList& list) {
  out.Record(RecordType::BinaryArray);
  out.Int32(kArrayId);
  out.Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
  out.Int32(1);  // rank
  // The declared length is the capacity, not the count, so references and empty slots together
  // must fill exactly that many places. Capacity 8 with 3 profiles gives three references and one
  // run of 5.
  out.Int32(list.capacity());
  WriteType(out, BinaryType::Class);
  out.String(kProfileClassName);
  out.Int32(kLibraryId);
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    out.Record(RecordType::MemberReference);
    out.Int32(kFirstProfileId + i);
  }
  WriteEmptySlots(out, list.capacity() - list.Count());
}

void WriteProfileClassHeader(nrbf::Output& out, std::int32_t id) {
  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(id);
  out.String(kProfileClassName);
  out.Int32(5);
  // Names, types and the values written in Write share one order; a member moved in one place has
  // to move in all three.
  for (const char* name : {kNameMember, kColorMember, kIdMember, kScoreMember, kRankMember}) out.String(name);
  WriteType(out, BinaryType::String);
  for (int i = 0; i < 4; ++i) WriteType(out, BinaryType::Primitive);
  WritePrimitive(out, PrimitiveType::Int32);
  WritePrimitive(out, PrimitiveType::Int32);
  WritePrimitive(out, PrimitiveType::Single);
  WritePrimitive(out, PrimitiveType::Int32);
  out.Int32(kLibraryId);
}

}  // namespace

std::string UserFileWriter::Write(const ProfileList& list) {
  nrbf::Output out;
  out.bytes().reserve(512 + 48 * list.size());
  WriteHeaderAndLibrary(out);
  WriteList(out, list);
  WriteArray(out, list);
  // The names take the ids after the last profile's, in the order they are written.
  std::int32_t nextNameId = kFirstProfileId + list.Count();
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    const Profile& profile = *list[static_cast<std::size_t>(i)];
    const std::int32_t id = kFirstProfileId + i;
    if (i == 0) {
      WriteProfileClassHeader(out, id);
    } else {
      // Later profiles share the first one's member list.
      out.Record(RecordType::ClassWithId);
      out.Int32(id);
      // Refers back to the object that carried the full member list, so profile 0 must already be
      // in the stream.
      out.Int32(kFirstProfileId);
    }
    if (profile.PlayerProfileName) {
      out.Record(RecordType::BinaryObjectString);
      // An id is used up only when there is a name, which keeps the name ids free of gaps: with
      // three profiles and no name on the second, the names get kFirstProfileId + 3 and + 4.
      out.Int32(nextNameId++);
      out.String(*profile.PlayerProfileName);
    } else {
      out.Record(RecordType::ObjectNull);
    }
    out.Int32(profile.SnailColorIndexNumber);
    out.Int32(profile.PlayerID);
    out.Float(profile.PlayerScore);
    out.Int32(profile.GlobalRank);
  }
  out.Record(RecordType::MessageEnd);
  // bytes() gives access to the buffer inside out, so without the move the return would copy the
  // whole file.
  return std::move(out.bytes());
}

}  // namespace snail
