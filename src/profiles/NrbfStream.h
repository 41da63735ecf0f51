// The byte-level pieces of the MS-NRBF binary serialization format that the user file is written
// in: record and type numbers, and little-endian reading and writing of its values.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace snail::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
};

enum class BinaryType : std::uint8_t { Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4 };

enum class PrimitiveType : std::uint8_t { Int32 = 8, Single = 11 };

enum class BinaryArrayType : std::uint8_t { Single = 0 };

// Appends values to a byte string.
class Output {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void Record(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Int32(std::int32_t value);
  void Float(float value);
  // The byte length in the 7-bit variable-length form, then the UTF-8 bytes.
  void String(std::string_view text);

  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// What a reader throws at the first thing that does not fit; the message says what and where.
class BadFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads values from a byte string, never past its end.
class Input {
 public:
  explicit Input(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t Byte();
  RecordType Record() { return static_cast<RecordType>(Byte()); }
  std::int32_t Int32();
  float Float();
  // A length-prefixed string; its length can be no longer than what is left of the input, so a
  // damaged length cannot make the reader allocate more than the file's size.
  std::string String();

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return bytes_.size() - offset_; }
  bool atEnd() const { return offset_ == bytes_.size(); }
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void Need(std::size_t count);

  std::string_view bytes_;
  std::size_t offset_ = 0;
};

}  // namespace snail::nrbf
