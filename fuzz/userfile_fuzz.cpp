// libFuzzer target for the user file reader: no input may crash it, and whatever it accepts must
// write back to a file that reads as the same list.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "profiles/UserFileReader.h"
#include "profiles/UserFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto list = snail::UserFileReader::Read(bytes);
  if (!list) return 0;
  auto again = snail::UserFileReader::Read(snail::UserFileWriter::Write(*list));
  if (!again || !again->SameRecords(*list) || again->capacity() != list->capacity()) std::abort();
  return 0;
}
