// The game messages of a race between two phones: what each kind carries, and their bytes on the
// room link (little-endian, a fixed size per kind).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/SnailAnimState.h"

namespace snail {

namespace race_message {

// One phone's own snail, 15 times a second.
struct Snapshot {
  static constexpr std::uint8_t kShielded = 1;
  static constexpr std::uint8_t kInvisible = 2;
  static constexpr std::uint8_t kHidden = 4;
  static constexpr std::uint8_t kSpeeded = 8;
  // The sender's race stands, waiting to hear from this phone (the host answers with Resume).
  static constexpr std::uint8_t kHeld = 16;
  float position = 0;  // along the lane, world units from the slot
  float velocity = 0;  // world units a second
  SnailAnimState anim = SnailAnimState::Idle;
  std::uint8_t flags = 0;
  bool operator==(const Snapshot&) const = default;
};

// The host's decisions.
struct Field {  // the race seed and each lane's barrier count
  std::uint32_t seed = 0;
  std::array<std::uint8_t, 2> barriers{};
  bool operator==(const Field&) const = default;
};
struct Start {  // "go", at the message's tick (0)
  bool operator==(const Start&) const = default;
};
struct FalconAttack {  // the falcon dives at this lane at the message's tick
  std::uint8_t lane = 0;
  bool operator==(const FalconAttack&) const = default;
};
struct BonusPlaced {  // a bonus of this kind lies at x, ahead of the lane's snail
  std::uint8_t kind = 0;
  std::uint8_t lane = 0;
  float x = 0;
  bool operator==(const BonusPlaced&) const = default;
};
struct BonusTaken {  // the bonus went to this lane
  std::uint8_t lane = 0;
  bool operator==(const BonusTaken&) const = default;
};
struct Finish {  // the race is won by this lane
  std::uint8_t winner = 0;
  bool operator==(const Finish&) const = default;
};
struct Resume {  // a held race goes on from the message's tick
  bool operator==(const Resume&) const = default;
};
struct End {  // the race is over with no winner
  bool operator==(const End&) const = default;
};

// A lane's reports, at the message's tick.
struct BarStopped {  // the colour bar stopped on this zone
  std::uint8_t zone = 0;
  bool operator==(const BarStopped&) const = default;
};
struct BarrierBroken {  // the lane's barrier of this index broke
  std::uint8_t index = 0;
  bool operator==(const BarrierBroken&) const = default;
};
struct Struck {  // the falcon's dive hit this phone's snail
  bool operator==(const Struck&) const = default;
};
struct BonusTouched {  // this phone's player touched the bonus on their half
  bool operator==(const BonusTouched&) const = default;
};
struct Crossed {  // this phone's snail crossed the finish line
  bool operator==(const Crossed&) const = default;
};

}  // namespace race_message

// The kinds in the order of their first byte (Snapshot is 1).
using RaceMessageBody =
    std::variant<race_message::Snapshot, race_message::Field, race_message::Start, race_message::FalconAttack,
                 race_message::BonusPlaced, race_message::BonusTaken, race_message::Finish, race_message::Resume,
                 race_message::End, race_message::BarStopped, race_message::BarrierBroken, race_message::Struck,
                 race_message::BonusTouched, race_message::Crossed>;

struct RaceMessage {
  // Per sender, from 0; wraps.
  std::uint16_t sequence = 0;
  // The sender's race tick (1/60 s steps from "go").
  std::uint32_t tick = 0;
  // The friend's last sequence the sender had heard, and how many milliseconds before sending it
  // came (capped at 65 535): the round trip follows from them.
  std::uint16_t echo = 0;
  std::uint16_t echoDelayMs = 0;
  RaceMessageBody body;
  bool operator==(const RaceMessage&) const = default;

  // The size of everything before the body.
  static constexpr std::size_t kHeaderBytes = 11;

  std::string Encode() const;
  // The message in `bytes`, or nothing when they are short, long, of an unknown kind or carry a
  // value out of range; `error` then says which, in a few words.
  static std::optional<RaceMessage> Decode(std::string_view bytes, std::string& error);
  // The kind's name, for the log and the tests' event lists.
  std::string_view KindName() const;
};

}  // namespace snail
