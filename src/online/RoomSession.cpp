// The room between two phones up to their race.
#include "online/RoomSession.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace snail {

namespace {

// What the game's font draws: printable ASCII.
bool NameCharacter(char c) { return c >= ' ' && c <= '~'; }

// A player message: the kind, the ready flag, the colour, the score's four bytes, then the name.
constexpr std::size_t kNameAt = 7;

}  // namespace

RoomSession::RoomSession(Engine& /*engine*/) {}

RoomSession::RoomSession(RoomLinkOptions options) : link_(std::move(options)) {}

void RoomSession::RegisterPhases(FramePhases& phases) {
  // After the frame's network answers, before any component reads the room.
  phases.On(FramePhase::PollHttp, [this] { Update(); });
}

// Readiness belongs to one room and is cleared, while the player's name, colour and score stay for
// the next.
void RoomSession::Reset() {
  own_.ready = false;
  friend_.reset();
  race_.reset();
  wasPaired_ = false;
  started_ = false;
}

void RoomSession::Host(std::string_view relayAddress) {
  // Besides leaving the link, this clears the friend, the race and the flags, which the link's own
  // Leave knows nothing of.
  Leave();
  link_.Host(relayAddress);
}

void RoomSession::Join(std::string_view relayAddress, std::string_view typedCode) {
  Leave();
  link_.Join(relayAddress, typedCode);
}

void RoomSession::Leave() {
  if (link_.state() != RoomLinkState::Idle) link_.Leave();
  Reset();
}

void RoomSession::Update() {
  if (link_.state() == RoomLinkState::Idle) return;
  link_.Update();
  if (link_.state() != RoomLinkState::Paired) return;
  // The link refuses game messages until Paired, so a player set earlier is only stored and goes
  // out here, once per pairing.
  if (!wasPaired_) {
    wasPaired_ = true;
    SendOwn();
  }
  // Messages after both are ready are the race's: it reads them from the link.
  while (!bothReady()) {
    std::optional<std::string> message = link_.Receive();
    if (!message) break;
    std::string error;
    std::optional<RoomPlayer> player = Decode(*message, error);
    if (!player) {
      Log::Error("A message from the friend's phone was left out: " + error);
      // One unreadable message does not end the exchange; the next in the queue is tried.
      continue;
    }
    friend_ = std::move(*player);
  }
  if (bothReady() && !started_) {
    // Set before the callback runs, so the start happens once per room even if onBothReady leads
    // back here.
    started_ = true;
    const RoomPlayers both = *players();
    Log::Info("Both phones are ready: " + both[0].name + " and " + both[1].name);
    race_.emplace(link_);
    race_->friendPlayer = *friend_;
    if (onBothReady) onBothReady(link_, both);
  }
}

void RoomSession::SetOwn(RoomPlayer player) {
  // An unchanged player sends nothing, so setting the same one repeatedly costs no messages on the
  // link.
  if (player == own_) return;
  own_ = std::move(player);
  if (wasPaired_) SendOwn();
}

void RoomSession::SendOwn() {
  // Decode requires at least one byte of name, so a nameless player would only be rejected by the
  // friend.
  if (!own_.name.empty()) link_.Send(Encode(own_));
}

std::optional<RoomPlayers> RoomSession::players() const {
  if (!friend_ || link_.seat() < 0) return std::nullopt;
  RoomPlayers both;
  // The seat is the lane: on the guest (seat 1) its own player goes to 1 and the friend to 0, so
  // both phones build the same array.
  both[static_cast<std::size_t>(link_.seat())] = own_;
  both[static_cast<std::size_t>(1 - link_.seat())] = *friend_;
  return both;
}

// A ready player of colour 3, score 1.0 and name "Bo" becomes nine bytes: the kind, 1, 3, then 00
// 00 80 3F, then the two letters. Decode must read the same layout.
std::string RoomSession::Encode(const RoomPlayer& player) {
  std::string message;
  message += static_cast<char>(kPlayerKind);
  message += static_cast<char>(player.ready ? 1 : 0);
  message += static_cast<char>(player.color);
  // The score's bits, least significant byte first.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &player.score, sizeof bits);
  // Shifting fixes the byte order whatever the processor's own is.
  for (int shift = 0; shift < 32; shift += 8) message += static_cast<char>((bits >> shift) & 0xff);
  message += player.name;
  return message;
}

std::optional<RoomPlayer> RoomSession::Decode(std::string_view message, std::string& error) {
  if (message.empty() || static_cast<std::uint8_t>(message[0]) != kPlayerKind) {
    error = "not a player message";
    return std::nullopt;
  }
  // At least 7 + 1 = 8 bytes, which also makes the fixed positions below readable and the name
  // non-empty.
  if (message.size() < kNameAt + 1) {
    error = "a player message too short";
    return std::nullopt;
  }
  const auto ready = static_cast<std::uint8_t>(message[1]);
  const auto color = static_cast<std::uint8_t>(message[2]);
  std::uint32_t bits = 0;
  // Each byte is made unsigned before it is widened; where char is signed, one of 0x80 or more
  // would otherwise fill the higher bits with ones.
  for (std::size_t i = 0; i < 4; ++i) bits |= std::uint32_t{static_cast<std::uint8_t>(message[3 + i])} << (8 * i);
  float score = 0;
  std::memcpy(&score, &bits, sizeof score);
  const std::string_view name = message.substr(kNameAt);
  if (ready > 1) {
    error = "a ready flag of " + std::to_string(ready);
    return std::nullopt;
  }
  if (color >= kColors) {
    error = "a snail colour of " + std::to_string(color);
    return std::nullopt;
  }
  // NaN is not below zero by comparison, so it takes the isfinite test to keep it out, along with
  // infinity.
  if (!std::isfinite(score) || score < 0) {
    error = "a score of " + std::to_string(score);
    return std::nullopt;
  }
  if (name.size() > kMaxNameBytes) {
    error = "a name of " + std::to_string(name.size()) + " bytes";
    return std::nullopt;
  }
  for (char c : name)
    if (!NameCharacter(c)) {
      error = "a name with a byte outside printable ASCII";
      return std::nullopt;
    }
  return RoomPlayer{std::string(name), color, ready == 1, score};
}

}  // namespace snail
