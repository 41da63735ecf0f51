// The race messages' bytes: every kind comes back as it went, and short, long, unknown or
// out-of-range bytes are refused with the reason.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "online/RaceMessage.h"

namespace snail {
namespace {

using namespace race_message;

TEST(RaceMessages, EveryKindComesBackAsItWent) {
  const std::vector<RaceMessageBody> bodies = {
      Snapshot{1234.5f, -88.25f, SnailAnimState::Charging, Snapshot::kShielded | Snapshot::kHidden},
      Field{0xdeadbeef, {3, 7}},
      Start{},
      FalconAttack{1},
      BonusPlaced{3, 1, 5021.75f},
      BonusTaken{0},
      Finish{1},
      Resume{},
      End{},
      BarStopped{2},
      BarrierBroken{6},
      Struck{},
      BonusTouched{},
      Crossed{},
  };
  // Counts up across the 16-bit wrap: the first six bodies carry 65530 to 65535, Finish carries 0
  // and Crossed 7, so both ends of the range make the round trip.
  std::uint16_t sequence = 65530;
  for (const RaceMessageBody& body : bodies) {
    // 4000000000 does not fit a signed 32-bit integer, so a signed step in coding or decoding it
    // would show up as a mismatch.
    const RaceMessage message{sequence++, 4000000000u, 65535, 321, body};
    const std::string bytes = message.Encode();
    std::string error;
    const auto back = RaceMessage::Decode(bytes, error);
    ASSERT_TRUE(back) << message.KindName() << ": " << error;
    EXPECT_EQ(*back, message) << message.KindName();
    // The kind on the wire is the body's place in the variant plus one, so reordering the
    // variant's alternatives changes the format between phones.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), body.index() + 1) << "the kind byte";
  }
  // Encode and Decode could widen a field together and still agree, so the size is pinned apart
  // from the round trip.
  EXPECT_EQ((RaceMessage{0, 0, 0, 0, Snapshot{}}.Encode().size()), 21u) << "a snapshot, header included";
}

TEST(RaceMessages, DamagedBytesAreRefusedWithTheReason) {
  const std::string snapshot = RaceMessage{7, 99, 3, 0, Snapshot{10, 20, SnailAnimState::Forward, 0}}.Encode();
  const std::string finish = RaceMessage{7, 99, 3, 0, Finish{1}}.Encode();
  auto withByte = [](std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
  };
  // The NaN replaces the first float after the header and leaves the length alone, so the refusal
  // comes from the value and not from the size.
  std::string nan = snapshot;
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(nan.data() + RaceMessage::kHeaderBytes, &notANumber, sizeof notANumber);
  // Five bytes do not reach past the header, so that reason names no kind, while a snapshot one
  // byte short does. The 14 kinds are numbered 1 to 14, which makes 0 and 15 the nearest wrong
  // values; 0xff must read as 255, not -1. The animation state sits 8 bytes into the body, behind
  // two floats.
  const std::pair<std::string, std::string> cases[] = {
      {"", "too short"},
      {snapshot.substr(0, 5), "too short"},
      {snapshot.substr(0, snapshot.size() - 1), "Snapshot too short"},
      {snapshot + "x", "Snapshot too long"},
      {withByte(snapshot, 0, 0), "unknown kind 0"},
      {withByte(snapshot, 0, 15), "unknown kind 15"},
      {withByte(snapshot, 0, '\xff'), "unknown kind 255"},
      {withByte(snapshot, RaceMessage::kHeaderBytes + 8, 9), "Snapshot animation state out of range"},
      {nan, "Snapshot not a finite number"},
      {withByte(finish, RaceMessage::kHeaderBytes, 2), "Finish no such lane"},
  };
  for (const auto& [bytes, reason] : cases) {
    std::string error;
    EXPECT_FALSE(RaceMessage::Decode(bytes, error)) << reason;
    EXPECT_EQ(error, reason);
  }
}

}  // namespace
}  // namespace snail
