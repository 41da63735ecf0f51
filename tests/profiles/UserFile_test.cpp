// The user file: the exact bytes the game has always written, every encoding a reader must take,
// and damaged files that are refused without touching the profiles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/storage/Files.h"
#include "profiles/NrbfStream.h"
#include "profiles/PrefsManager.h"
#include "profiles/UserFile.h"
#include "profiles/UserFileFormat.h"
#include "profiles/UserFileReader.h"
#include "profiles/UserFileWriter.h"
#include "support/HeadlessGame.h"
#include "support/profiles/ProfileState.h"

namespace snail::test {
namespace {

// A missing sample file is recorded as a failure and read as an empty string, so the calling test
// runs on and reports its own mismatches as well.
std::string Sample(const char* name) {
  auto bytes = Files::ReadAll(std::filesystem::path(SNAIL_USERFILE_TESTDATA) / name);
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or("");
}

// The lists the sample files were written from, built the way the game builds them.
ProfileList OneProfile() {
  ProfileList list;
  list.Add(Profile("ANNA", 3, 0, 12345.5f, 7));
  return list;
}
// SNAIL1 to SNAIL4 take the numbers 1 to 4, so every number equals its position, and a score such
// as 3 * 1000.25 = 3000.75 is exact in a float. The fifth Add grows the capacity from 4 to 8,
// which leaves three empty slots; the damage tests below rely on this layout.
ProfileList FiveProfiles() {
  ProfileList list = OneProfile();
  for (int i = 1; i <= 4; ++i)
    list.Add(Profile("SNAIL" + std::to_string(i), i, i, static_cast<float>(i * 1000.25), i * 10));
  return list;
}
// Not the same file as an empty list: Clear keeps the capacity of 8 and raises the version,
// whereas a new list has capacity 0.
ProfileList Cleared() {
  ProfileList list = FiveProfiles();
  list.Clear();
  return list;
}

// Gives name/colour/number/score/rank for each profile in list order, with "-" for an absent name
// and six decimals for the score. It serves failure messages, but two tests also compare this
// text, so a change of format changes what they check.
std::string Describe(const ProfileList& list) {
  std::string text;
  for (const auto& p : list)
    text += (p->PlayerProfileName ? *p->PlayerProfileName : "-") + "/" + std::to_string(p->SnailColorIndexNumber) +
            "/" + std::to_string(p->PlayerID) + "/" + std::to_string(p->PlayerScore) + "/" +
            std::to_string(p->GlobalRank) + " ";
  return text;
}

// A refusal is recorded together with the reader's reason and an empty list comes back, so the
// caller's comparisons still run without touching an empty optional.
ProfileList ReadOrFail(std::string_view bytes) {
  std::string error;
  auto list = UserFileReader::Read(bytes, &error);
  EXPECT_TRUE(list.has_value()) << error;
  return list.value_or(ProfileList());
}

TEST(UserFile, WritesTheSampleFilesByteForByteAndReadsTheirListsBack) {
  const struct {
    const char* file;
    ProfileList list;
  } samples[] = {
      {"empty.gd", ProfileList()}, {"one.gd", OneProfile()}, {"five.gd", FiveProfiles()}, {"cleared.gd", Cleared()}};
  for (const auto& sample : samples) {
    const std::string bytes = Sample(sample.file);
    EXPECT_EQ(UserFileWriter::Write(sample.list), bytes) << sample.file;
    ProfileList read = ReadOrFail(bytes);
    // SameRecords looks at the profiles, so the capacity is compared apart from it, and writing
    // the read list again catches whatever else the bytes hold, such as the version.
    EXPECT_TRUE(read.SameRecords(sample.list)) << sample.file << ": " << Describe(read);
    EXPECT_EQ(read.capacity(), sample.list.capacity()) << sample.file;
    EXPECT_EQ(UserFileWriter::Write(read), bytes) << sample.file << ": a list read back writes the same bytes";
  }
}

TEST(UserFile, CapacityGrowsFromZeroToFourThenDoublesAndClearingKeepsIt) {
  ProfileList list;
  // The first entry is the capacity before any Add. Each of the nine adds then appends one more,
  // which makes ten values: the fifth add moves 4 to 8 and the ninth moves 8 to 16.
  std::vector<int> capacities{list.capacity()};
  for (int i = 0; i < 9; ++i) {
    list.Add(Profile("P" + std::to_string(i), 0, i));
    capacities.push_back(list.capacity());
  }
  EXPECT_THAT(capacities, ::testing::ElementsAre(0, 4, 4, 4, 4, 8, 8, 8, 8, 16));
  const int version = list.version();
  list.Clear();
  EXPECT_EQ(list.capacity(), 16);
  // Clearing counts as a single change to the list, however many profiles it drops.
  EXPECT_EQ(list.version(), version + 1);
}

TEST(UserFile, RoundTripsAbsentAndNonAsciiNamesAndLongRunsOfEmptySlots) {
  // The counts sit at the edges of the growth rule: 0 has no slots, 4 fills its array exactly, 5
  // is the first count after a doubling, and 257 and 513 are each one past a full array of 256 or
  // 512.
  for (int count : {0, 1, 2, 4, 5, 257, 513}) {
    ProfileList list;
    for (int i = 0; i < count; ++i) {
      std::optional<std::string> name = "SNAIL" + std::to_string(i);
      if (i == 1) name.reset();
      // The text before the run of x takes 10 bytes in UTF-8, since ë needs two and the snail
      // four. With 200 more the name is 210 bytes long, above the 127 that a one-byte prefix can
      // hold.
      if (i == 2) name = "Zoë 🐌 " + std::string(200, 'x');  // a two-byte length prefix
      // The colour stays within 0 to 7 and the number equals the position, so no field is one the
      // reader would repair. The rank runs negative to cover signed values.
      list.Add(Profile(name, i % 8, i, static_cast<float>(i) * 0.1f, -i));
    }
    // 257 profiles leave 255 empty slots (type 13); 513 leave 511 (type 14).
    const std::string bytes = UserFileWriter::Write(list);
    ProfileList read = ReadOrFail(bytes);
    EXPECT_EQ(read.Count(), count);
    EXPECT_TRUE(read.SameRecords(list)) << count;
    EXPECT_EQ(read.capacity(), list.capacity());
    EXPECT_EQ(UserFileWriter::Write(read), bytes) << count;
  }
}

// Builds a user file record by record, in an order and with ids the game never uses but the
// format allows: forward references, an inline array and an inline profile, members in another
// order, a name shared between two profiles, an absent name.
std::string UnusualButValidFile() {
  using namespace userfile;
  using nrbf::RecordType;
  nrbf::Output out;
  auto record = [&](RecordType t) { out.Record(t); };
  record(RecordType::SerializedStreamHeader);
  // The header names object 50 as the root. The list with that id comes after a library, a string
  // and a profile, so a reader cannot take the first object it meets for the list.
  out.Int32(50);
  out.Int32(-1);
  out.Int32(1);
  out.Int32(0);
  record(RecordType::BinaryLibrary);
  // Library 7 is the id that the profile class, the list's array member and the array's element
  // type all refer to below.
  out.Int32(7);
  out.String("SomeOtherAssembly");
  record(RecordType::BinaryObjectString);  // a name before any profile
  out.Int32(30);
  out.String("ANNA");
  // Profile 41 declares the member list, in its own order: rank, name, id, score, colour.
  record(RecordType::ClassWithMembersAndTypes);
  out.Int32(41);
  out.String(kProfileClassName);
  out.Int32(5);
  for (const char* m : {kRankMember, kNameMember, kIdMember, kScoreMember, kColorMember}) out.String(m);
  // One type code per member in the order just declared: only the second, the name, is a string,
  // the others are primitives.
  for (int t : {0, 1, 0, 0, 0}) out.Byte(static_cast<std::uint8_t>(t));
  // Only the primitive members carry a further type byte, so five members have four entries here:
  // rank, number, score, colour. The score alone is 11, a float. An entry for the string would
  // shift all that follows.
  for (int p : {8, 8, 11, 8}) out.Byte(static_cast<std::uint8_t>(p));
  out.Int32(7);
  out.Int32(3);  // rank
  record(RecordType::MemberReference);
  out.Int32(30);  // name: ANNA, shared
  out.Int32(1);   // id
  out.Float(2.5f);
  out.Int32(6);  // colour
  // The list, members in another order, its array inline.
  record(RecordType::SystemClassWithMembersAndTypes);
  out.Int32(50);
  out.String(kListClassName);
  out.Int32(3);
  for (const char* m : {kVersionMember, kItemsMember, kSizeMember}) out.String(m);
  // The middle member, the array, is a class type. Its extra information is therefore a class name
  // and a library id, and stands between the two type bytes for version and size.
  for (int t : {0, 4, 0}) out.Byte(static_cast<std::uint8_t>(t));
  out.Byte(8);
  out.String(kArrayClassName);
  out.Int32(7);
  out.Byte(8);
  out.Int32(99);  // version
  record(RecordType::BinaryArray);
  out.Int32(60);
  out.Byte(0);
  out.Int32(1);
  // The array has five slots, which the records that follow must fill exactly: two references, one
  // inline profile and a run of two nulls.
  out.Int32(5);
  out.Byte(4);
  out.String(kProfileClassName);
  out.Int32(7);
  record(RecordType::MemberReference);
  // Slot 0 points ahead to a profile that has not been read yet, so references can only be
  // resolved once the later records are known.
  out.Int32(40);  // written further down
  record(RecordType::MemberReference);
  out.Int32(41);
  // This record carries no member list. It gives its own id, 42, and then 41, whose declaration
  // fixes the order of the values: rank 0, no name, number 2, score 0, colour 1.
  record(RecordType::ClassWithId);  // an inline profile without a name
  out.Int32(42);
  out.Int32(41);
  out.Int32(0);
  record(RecordType::ObjectNull);
  out.Int32(2);
  out.Float(0);
  out.Int32(1);
  record(RecordType::ObjectNullMultiple256);
  out.Byte(2);
  // The size comes after the whole inline array, because this list declares its members as
  // version, items, size.
  out.Int32(3);  // size
  // The target of slot 0, written after the list has ended. It borrows the layout of profile 41
  // and the same name string 30, giving rank 7, number 0, score 1 and colour 3.
  record(RecordType::ClassWithId);
  out.Int32(40);
  out.Int32(41);
  out.Int32(7);
  record(RecordType::MemberReference);
  out.Int32(30);
  out.Int32(0);
  out.Float(1);
  out.Int32(3);
  record(RecordType::MessageEnd);
  return out.bytes();
}

TEST(UserFile, ReadsEveryEncodingTheFormatAllows) {
  ProfileList read = ReadOrFail(UnusualButValidFile());
  // The expected order is that of the slots, not of the file: object 40 comes first although it is
  // written last, then 41, then 42.
  ProfileList expected;
  expected.Add(Profile("ANNA", 3, 0, 1.0f, 7));
  expected.Add(Profile("ANNA", 6, 1, 2.5f, 3));
  expected.Add(Profile(std::nullopt, 1, 2, 0.0f, 0));
  EXPECT_TRUE(read.SameRecords(expected)) << Describe(read);
  // The capacity is the length of the array in the file. Growth by Add could never give 5.
  EXPECT_EQ(read.capacity(), 5);
  // Written back the game's way, the shared name becomes two records and reads the same.
  EXPECT_TRUE(ReadOrFail(UserFileWriter::Write(read)).SameRecords(expected));
}

// Only the first match is changed, so a pattern must be long enough to hit the intended place. A
// pattern that is not found fails the test, since the caller would otherwise be checking an
// undamaged file.
std::string Replace(std::string bytes, std::string_view from, std::string_view to) {
  auto at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

// Four bytes, lowest first, as the writer lays them down: 9 becomes 09 00 00 00. The result is a
// std::string because the zero bytes must survive being joined to others.
std::string Int32Bytes(std::int32_t v) {
  nrbf::Output out;
  out.Int32(v);
  return out.bytes();
}

TEST(UserFile, RefusesWhatIsNotAListOfProfiles) {
  const std::string five = Sample("five.gd");
  // Examples of how the edits work: the second name, object 10, takes the id 9 that the first name
  // already has; the prefix ff 7f announces 127 + 127 * 128 = 16383 bytes; a run of four nulls
  // after five profiles would need nine slots where the array has eight; and the name of the first
  // profile becomes a reference to object 5, which is a profile.
  const struct {
    const char* what;
    std::string bytes;
  } bad[] = {
      {"another root class", Replace(five, "List`1", "Lisp`1")},
      {"an id used twice", Replace(five, "\x06" + Int32Bytes(10), "\x06" + Int32Bytes(9))},
      {"another format version", Replace(five, Int32Bytes(-1) + Int32Bytes(1), Int32Bytes(-1) + Int32Bytes(2))},
      {"a string longer than the file", Replace(five,
                                                "\x04"
                                                "ANNA",
                                                "\xff\x7f"
                                                "ANNA")},
      {"a string length of six bytes", Replace(five,
                                               "\x04"
                                               "ANNA",
                                               "\xff\xff\xff\xff\xff\x01")},
      {"a run of empty slots past the array", Replace(five, "\x0d\x03", "\x0d\x04")},
      {"a run of no empty slots", Replace(five, "\x0d\x03", "\x0d\x00")},
      {"a huge run of empty slots", Replace(five, "\x0d\x03", "\x0e" + Int32Bytes(0x7fffffff))},
      {"a renamed member", Replace(five, "<GlobalRank>", "<GlobalRonk>")},
      {"a name that is not a string", Replace(five,
                                              "\x06" + Int32Bytes(9) +
                                                  "\x04"
                                                  "ANNA",
                                              "\x09" + Int32Bytes(5))},
      {"a missing message end", five.substr(0, five.size() - 1)},
      {"nothing at all", ""},
  };
  for (const auto& b : bad) {
    std::string error;
    EXPECT_FALSE(UserFileReader::Read(b.bytes, &error).has_value()) << b.what;
    // A refusal must also give its reason, and the string is new for each case so that an earlier
    // message cannot stand in for a missing one.
    EXPECT_FALSE(error.empty()) << b.what;
  }
}

// _size and _version follow the list's reference to the array (09 03000000).
std::string WithSize(const std::string& bytes, std::int32_t from, std::int32_t to) {
  // The reference is part of the pattern because a bare number such as 5 could match an earlier
  // id. The argument from has to be the size the file really holds, or Replace reports a failure.
  return Replace(bytes, "\x09" + Int32Bytes(3) + Int32Bytes(from), "\x09" + Int32Bytes(3) + Int32Bytes(to));
}

TEST(UserFile, AListWhoseSlotsDisagreeWithItsRecordsKeepsEveryProfileAndSaysWhy) {
  const std::string five = Sample("five.gd");
  // Profiles 0 … 4 are objects 4 … 8, their names 9 … 13.
  const auto slot = [](std::int32_t id) { return "\x09" + Int32Bytes(id); };
  // In the size cases the records are untouched and only the count is wrong: with size 4, slot 4
  // and its record 8 fall outside the list. The emptied slot becomes a single null, so 4 + 1 + 3
  // still fills eight slots. In the last case slot 2 names record 5 instead of 6, which leaves
  // record 6 without a slot.
  const struct {
    const char* what;
    std::string bytes;
    const char* finding;
  } cases[] = {
      {"a smaller size", WithSize(five, 5, 4), "the profile record 8 is named by no slot"},
      {"a size of one", WithSize(five, 5, 1), "the profile record 5 is named by no slot"},
      {"a size beyond the array", WithSize(five, 5, 9), "its size 9 does not fit its 8 slots"},
      {"a negative size", WithSize(five, 5, -1), "its size -1 does not fit"},
      {"an empty slot inside the list", Replace(five, slot(8) + "\x0d\x03", "\x0a\x0d\x03"), "its slot 4 is empty"},
      {"a slot naming nothing", Replace(five, slot(8), slot(77)), "its slot 4 names object 77, which is not a profile"},
      {"a slot naming a name", Replace(five, slot(8), slot(9)), "its slot 4 names object 9, which is not a profile"},
      {"two slots naming one record", Replace(five, slot(6), slot(5)), "its slots 1 and 2 name one profile record"},
  };
  for (const auto& c : cases) {
    UserFileReader::Findings findings;
    ProfileList read;
    {
      std::string error;
      auto list = UserFileReader::Read(c.bytes, &error, &findings);
      ASSERT_TRUE(list.has_value()) << c.what << ": " << error;
      // The list is moved out and the optional it came in is gone before the checks, so they run
      // on a list that stands on its own.
      read = std::move(*list);
    }
    EXPECT_TRUE(read.SameRecords(FiveProfiles())) << c.what << ": " << Describe(read);
    // One damage may lead to several findings, so the expected text only has to be among them.
    EXPECT_THAT(findings.repairs, ::testing::Contains(::testing::HasSubstr(c.finding))) << c.what;
  }

  // Numbers that no longer say the order become the positions.
  ProfileList numbered;
  // The third number is already its position and the second is not, so after the rebuild P5
  // becomes number 1 while P2 keeps 2. Cutting the size from 3 to 2 is what leaves a record
  // outside the list and sets off the rebuild.
  for (int id : {0, 5, 2}) numbered.Add(Profile("P" + std::to_string(id), 1, id));
  UserFileReader::Findings findings;
  ProfileList read = UserFileReader::Read(WithSize(UserFileWriter::Write(numbered), 3, 2), nullptr, &findings).value();
  ASSERT_EQ(read.Count(), 3);
  EXPECT_EQ(Describe(read), "P0/1/0/0.000000/0 P5/1/1/0.000000/0 P2/1/2/0.000000/0 ");
  EXPECT_THAT(findings.repairs, ::testing::Contains(::testing::HasSubstr("its number 5 is now its position")));
}

TEST(UserFile, EveryTruncationIsRefusedAndNoBitFlipCrashesTheReader) {
  const std::string five = Sample("five.gd");
  // The last length tried is one byte short of the file, so losing just the end marker is refused
  // too.
  for (std::size_t length = 0; length < five.size(); ++length)
    EXPECT_FALSE(UserFileReader::Read(std::string_view(five).substr(0, length)).has_value()) << length;
  int refused = 0;
  for (std::size_t bit = 0; bit < five.size() * 8; ++bit) {
    std::string flipped = five;
    // Bit 13, for example, is bit 5 of byte 1. Each round starts from a fresh copy, so exactly one
    // bit differs from the sample.
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    std::string error;
    if (!UserFileReader::Read(flipped, &error)) ++refused;
  }
  // Flips inside a score or a name still read as a list; most others do not.
  EXPECT_GT(refused, static_cast<int>(five.size() * 8 / 3));
}

TEST(UserFile, NoBitFlipReadsFewerProfilesWithoutSayingSo) {
  const std::string five = Sample("five.gd");
  for (std::size_t bit = 0; bit < five.size() * 8; ++bit) {
    std::string flipped = five;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    UserFileReader::Findings findings;
    auto list = UserFileReader::Read(flipped, nullptr, &findings);
    if (list && list->Count() != 5) ADD_FAILURE() << "bit " << bit << " read " << Describe(*list);
    // A flip may be refused, or read with a repair that says so. What remains is a list that reads
    // differently without a finding, and that is accepted only if a single profile has changed.
    if (list && Describe(*list) != Describe(FiveProfiles()) && findings.repairs.empty()) {
      // A flip inside a name, a score or a rank changes that field alone.
      int differ = 0;
      for (int i = 0; i < 5; ++i)
        differ += !(*list)[static_cast<std::size_t>(i)]->SameRecord(*FiveProfiles()[static_cast<std::size_t>(i)]);
      EXPECT_EQ(differ, 1) << "bit " << bit << " read " << Describe(*list);
    }
  }
}

// PrefsManager holds its list in a static member, which outlives the fixture. The state is
// therefore reset on both sides of each test, while the game, being a member, already exists in
// SetUp and still exists in TearDown.
struct UserFileOnDisk : ::testing::Test {
  HeadlessGame game;
  void SetUp() override { ResetProfileState(); }
  void TearDown() override { ResetProfileState(); }
};

TEST_F(UserFileOnDisk, ADamagedFileKeepsTheListInMemoryIsLoggedAndIsMovedAsideBeforeTheNextSave) {
  const auto file = PrefsManager::UserFilePath();
  const std::string five = Sample("five.gd");
  PrefsManager::playerProfileList = OneProfile();
  for (const std::string& damaged : {five.substr(0, five.size() / 2), Replace(five, "List`1", "Lisp`1")}) {
    ASSERT_TRUE(Files::WriteAtomically(file, damaged));
    // The log is emptied after the file is written and before the load, so the single error
    // counted below belongs to this load.
    game.log().Clear();
    PrefsManager::LoadUserData();
    EXPECT_TRUE(PrefsManager::playerProfileList.SameRecords(OneProfile())) << "the list in memory stays";
    ASSERT_EQ(game.log().errors().size(), 1u);
    EXPECT_THAT(game.log().errors()[0], ::testing::StartsWith("Cannot read the user file " + file.string()));
    // The load itself has already moved the damaged file away, so the save that follows writes the
    // kept list to a free path.
    EXPECT_FALSE(Files::Exists(file));
    PrefsManager::SaveUserData();
    EXPECT_TRUE(UserFileReader::Read(*Files::ReadAll(file)).has_value());
  }
  EXPECT_EQ(Files::ReadAll(file.string() + ".bad"), five.substr(0, five.size() / 2));
  // The second damaged file gets a numbered name, so the copy kept from the first round is not
  // overwritten.
  EXPECT_EQ(Files::ReadAll(file.string() + ".bad-2"), Replace(five, "List`1", "Lisp`1"));
}

TEST_F(UserFileOnDisk, ADamagedFieldIsReadAsASafeValueLoggedAndTheOriginalKeptBeside) {
  const auto file = PrefsManager::UserFilePath();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    Profile damaged;
    Profile read;
    const char* field;
  } cases[] = {
      {Profile("ANNA", 3, 0, nan, 7), Profile("ANNA", 3, 0, 0, 7), "its score NaN is not a finite number"},
      {Profile("ANNA", 3, 0, -inf, 7), Profile("ANNA", 3, 0, 0, 7), "its score -Infinity is not a finite number"},
      {Profile("ANNA", 8, 0, 5, 7), Profile("ANNA", 0, 0, 5, 7), "its colour 8 is not 0 to 7"},
      {Profile("ANNA", INT32_MIN, 0, 5, 7), Profile("ANNA", 0, 0, 5, 7), "its colour -2147483648 is not 0 to 7"},
      {Profile("AN\xff", 3, 0, 5, 7), Profile("AN\xef\xbf\xbd", 3, 0, 5, 7), "its name is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    // Without this, the copy from the previous case would still hold the plain name and this one
    // would be stored under a numbered name.
    std::filesystem::remove(file.string() + ".bad");
    ProfileList damaged;
    damaged.Add(Profile("BO", 1, 0, 10, 1));
    damaged.Add(c.damaged);
    // The cases are built with number 0 but stand at position 1. Setting the number to match
    // leaves the field under test as the only damage; the expected profile is adjusted in the same
    // way.
    damaged[1]->PlayerID = 1;
    const std::string bytes = UserFileWriter::Write(damaged);
    ASSERT_TRUE(Files::WriteAtomically(file, bytes));
    game.log().Clear();
    PrefsManager::LoadUserData();
    ASSERT_EQ(PrefsManager::playerProfileList.Count(), 2) << c.field;
    Profile expected = c.read;
    expected.PlayerID = 1;
    // SameRecord compares the fields. Equals would pass on the number alone and miss a wrong
    // repair.
    EXPECT_TRUE(PrefsManager::playerProfileList[1]->SameRecord(expected)) << c.field;
    EXPECT_TRUE(game.log().HasPart("profile 1 (")) << c.field;
    EXPECT_TRUE(game.log().HasPart(c.field)) << c.field;
    EXPECT_EQ(Files::ReadAll(file.string() + ".bad"), bytes) << c.field << ": the original is kept";
    // The repaired list replaced the file, so the next start reads it without a word.
    UserFile::ReadResult again = UserFile::Read(file);
    EXPECT_EQ(again.status, UserFile::ReadResult::Status::Read);
    EXPECT_TRUE(again.findings.repairs.empty()) << c.field;
    EXPECT_TRUE(again.list.SameRecords(PrefsManager::playerProfileList)) << c.field;
  }
}

TEST_F(UserFileOnDisk, BytesAfterTheEndMarkerAreLoggedAndTheListStillReads) {
  const auto file = PrefsManager::UserFilePath();
  // The four letters added here are the 4 bytes the log message counts.
  ASSERT_TRUE(Files::WriteAtomically(file, Sample("one.gd") + "junk"));
  PrefsManager::LoadUserData();
  EXPECT_TRUE(PrefsManager::playerProfileList.SameRecords(OneProfile()));
  EXPECT_TRUE(game.log().HasPart("has 4 bytes after its end marker"));
  // The extra bytes are worth a log entry but not an error, since the list itself was read in
  // full.
  EXPECT_TRUE(game.log().errors().empty());
}

TEST_F(UserFileOnDisk, ALoadReplacesTheListButProfilesTakenFromTheOldOneStayValid) {
  PrefsManager::playerProfileList = OneProfile();
  // Sharing ownership keeps this profile alive once the load has replaced the list it came from.
  std::shared_ptr<Profile> held = PrefsManager::playerProfileList[0];
  ASSERT_TRUE(UserFile::Save(PrefsManager::UserFilePath(), FiveProfiles()));
  PrefsManager::LoadUserData();
  EXPECT_EQ(PrefsManager::playerProfileList.Count(), 5);
  EXPECT_EQ(held->Name(), "ANNA");
  // Both profiles are ANNA with the same values, so only the addresses show that the load made new
  // objects instead of overwriting the old ones.
  EXPECT_NE(held.get(), PrefsManager::playerProfileList[0].get());
}

TEST_F(UserFileOnDisk, AListMissingAProfileIsRebuiltLoggedAndTheOriginalKeptBeside) {
  const auto file = PrefsManager::UserFilePath();
  // Size 4 hides the fifth profile, SNAIL4, whose record 8 is still in the file, so it can be
  // recovered.
  const std::string damaged = WithSize(Sample("five.gd"), 5, 4);
  ASSERT_TRUE(Files::WriteAtomically(file, damaged));
  PrefsManager::LoadUserData();
  EXPECT_TRUE(PrefsManager::playerProfileList.SameRecords(FiveProfiles())) << Describe(PrefsManager::playerProfileList);
  EXPECT_TRUE(game.log().HasPart("the profile record 8 is named by no slot"));
  EXPECT_EQ(Files::ReadAll(file.string() + ".bad"), damaged);
  EXPECT_TRUE(UserFile::Read(file).findings.repairs.empty()) << "the rebuilt list was stored";
}

TEST(Profile, TextNamesTheColourAndEqualityIsByNumberAlone) {
  EXPECT_EQ(Profile("ANNA", 3, 0).ToString(), "Profile Name: ANNA Color: Red ID: 0");
  // A colour outside 0 to 7 has no name and is printed as its number.
  EXPECT_EQ(Profile("BO", 12, 4).ToString(), "Profile Name: BO Color: 12 ID: 4");
  // a and b share the number 2 and differ in name, colour and score; a and c differ in the number
  // alone. Together they show that no other field takes part in Equals.
  Profile a("ANNA", 3, 2, 10.0f), b("BO", 5, 2, 99.0f), c("ANNA", 3, 1, 10.0f);
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_FALSE(a.Equals(&c));
  EXPECT_FALSE(a.Equals(nullptr));
}

}  // namespace
}  // namespace snail::test
