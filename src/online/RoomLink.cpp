// A phone's room link: the relay's words on text messages, the game's on binary ones, each of the
// latter led by a kind byte so that a heartbeat never reaches the game.
#include "online/RoomLink.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/net/WebSocketTransport.h"

namespace snail {

namespace {

// The first byte of a binary message, put on by Put and taken off by Hear.
constexpr char kHeartbeat = 0;
constexpr char kGameMessage = 1;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RoomLink::RoomLink(RoomLinkOptions options) : options_(std::move(options)) {
  if (!options_.clock) options_.clock = SteadySeconds;
}

std::string RoomLink::RelayAddress(std::string_view scoreServerAddress) {
  return net::WebSocketAddressOnOrigin(scoreServerAddress, "/rooms");
}

std::optional<std::string> RoomLink::ParseCode(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  // Spaces at both ends are gone by now; one inside the code still counts towards the length and
  // then fails the letter check.
  if (typed.size() != kCodeLength) return std::nullopt;
  std::string code;
  for (char c : typed) {
    char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (kCodeLetters.find(upper) == std::string_view::npos) return std::nullopt;
    code += upper;
  }
  return code;
}

void RoomLink::Host(std::string_view relayAddress) { Open(std::string(relayAddress) + "?host"); }

void RoomLink::Join(std::string_view relayAddress, std::string_view typedCode) {
  std::optional<std::string> code = ParseCode(typedCode);
  if (!code) {
    // Leave has to come before Fail: it clears the reason and the state that Fail then sets, and
    // it drops any room held until now.
    Leave();
    return Fail(RoomLinkState::Refused, "no such room");
  }
  Open(std::string(relayAddress) + "?join=" + *code);
}

void RoomLink::Open(std::string url) {
  // Closes an earlier socket and empties the queue, so no message of the last room is read as one
  // of the new room.
  Leave();
  state_ = RoomLinkState::Connecting;
  // Both times start at the opening, so silence is measured from here until the first message
  // arrives.
  lastHeard_ = lastSent_ = options_.clock();
  socket_ = net::WebSocket::Open(std::move(url));
}

void RoomLink::Leave() {
  socket_.Close();
  state_ = RoomLinkState::Idle;
  reason_.clear();
  code_.clear();
  seat_ = -1;
  received_.clear();
}

void RoomLink::Update() {
  if (state_ == RoomLinkState::Idle) return;
  while (std::optional<net::WebSocketMessage> message = socket_.Receive()) Hear(*message);
  // Checked only after the queue is drained, so a refusal that arrived just before the connection
  // closed is heard first and stays Refused instead of turning into Lost.
  if (socket_.ended() && (state_ == RoomLinkState::Connecting || seated())) {
    Fail(RoomLinkState::Lost, socket_.reason());
    Log::Info("Room link lost: " + reason_);
  }
  // Put renews lastSent_ for game messages too, so a phone sending snapshots several times a
  // second sends no heartbeats on top.
  if (seated() && options_.clock() - lastSent_ >= options_.heartbeatSeconds) Put(kHeartbeat, {});
}

void RoomLink::Hear(const net::WebSocketMessage& message) {
  if (!seated() && state_ != RoomLinkState::Connecting) return;  // after the end, nothing counts
  // Relay words, heartbeats and game messages all count as a sign of life; RoomRace holds or ends
  // a race by this time.
  lastHeard_ = options_.clock();
  if (message.text) return HearWords(message.data);
  if (message.data.empty()) return;
  if (message.data.front() == kGameMessage) {
    received_.push_back(message.data.substr(1));
  } else if (message.data.front() != kHeartbeat) {
    Log::Info("Room link: a message of unknown kind " +
              std::to_string(static_cast<unsigned char>(message.data.front())) + " from the friend, dropped");
  }
}

void RoomLink::HearWords(const std::string& words) {
  // "room CODE SEAT"
  if (words.size() == 5 + kCodeLength + 2 && words.starts_with("room ") && words[5 + kCodeLength] == ' ') {
    // With a four-letter code, "room ACDE 1" is 11 characters: the code starts at 5, a space
    // stands at 9 and the seat digit comes last.
    code_ = words.substr(5, kCodeLength);
    seat_ = words.back() - '0';
    // Only Connecting moves on to Waiting, so seat words heard once Paired do not take the pairing
    // back.
    if (state_ == RoomLinkState::Connecting) state_ = RoomLinkState::Waiting;
    Log::Info("Seated in room " + code_ + ", seat " + std::to_string(seat_));
  } else if (words == "peer joined") {
    state_ = RoomLinkState::Paired;
  } else if (words == "peer left") {
    Fail(RoomLinkState::FriendLeft, {});
  } else if (state_ == RoomLinkState::Connecting) {
    // Before a seat is given, any words not matched above are taken as the refusal and kept as the
    // reason.
    Fail(RoomLinkState::Refused, words);  // "room limit", "no such room", "room full", "bad seat"
  } else {
    Log::Info("Room link: the relay said \"" + words + "\", which this game does not know");
  }
}

// Ends the link but, unlike Leave, keeps the code, the seat and the messages already received, so
// these can still be read after the end.
void RoomLink::Fail(RoomLinkState state, std::string reason) {
  state_ = state;
  reason_ = std::move(reason);
  socket_.Close();
}

double RoomLink::silentSeconds() const {
  if (state_ == RoomLinkState::Idle) return 0;
  return options_.clock() - lastHeard_;
}

bool RoomLink::Send(std::string_view message) {
  // 1023 bytes and the kind byte make 1024, the relay's 1 KB.
  if (state_ != RoomLinkState::Paired || message.size() > kMaxMessageBytes) return false;
  Put(kGameMessage, message);
  return true;
}

std::optional<std::string> RoomLink::Receive() {
  if (received_.empty()) return std::nullopt;
  std::string message = std::move(received_.front());
  received_.pop_front();
  return message;
}

// Checks no state itself: Send and Update make sure of a seat before calling it.
void RoomLink::Put(char kind, std::string_view payload) {
  std::string bytes(1, kind);
  bytes += payload;
  socket_.Send(bytes);
  lastSent_ = options_.clock();
}

}  // namespace snail
