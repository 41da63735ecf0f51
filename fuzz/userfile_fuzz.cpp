// libFuzzer target for the user file reader: no input may crash it; whatever it accepts holds only
// what the game can use (finite scores, valid UTF-8 names, colours 0 … 7) and writes back to a
// file that reads as the same list.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/Utf8.h"
#include "profiles/UserFileFormat.h"
#include "profiles/UserFileReader.h"
#include "profiles/UserFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto list = snail::UserFileReader::Read(bytes);
  if (!list) return 0;
  for (const auto& profile : *list) {
    if (!std::isfinite(profile->PlayerScore)) std::abort();
    if (profile->SnailColorIndexNumber < 0 || profile->SnailColorIndexNumber >= snail::userfile::kColorCount)
      std::abort();
    if (profile->PlayerProfileName && !snail::utf8::IsValid(*profile->PlayerProfileName)) std::abort();
  }
  auto again = snail::UserFileReader::Read(snail::UserFileWriter::Write(*list));
  if (!again || !again->SameRecords(*list) || again->capacity() != list->capacity()) std::abort();
  return 0;
}
