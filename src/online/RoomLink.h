// One phone's link to a friend's phone through the score server's room relay: host a room or join
// one by its code, follow the relay's words (seated, friend joined, friend left, refused), pass the
// game's binary messages both ways, and keep a paired link from ever going quiet.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/WebSocket.h"
#include "platform/text/RoomCode.h"

namespace snail {

enum class RoomLinkState {
  Idle,        // neither hosting nor joining
  Connecting,  // the connection to the relay is under way, no seat yet
  Waiting,     // seated; the friend has not come yet (the host shows its code)
  Paired,      // both seats taken: messages pass
  FriendLeft,  // the friend's phone went; the room is over
  Refused,     // the relay gave no seat: reason() holds its words
  Lost,        // the relay could not be reached or the connection broke: reason() says why
};

struct RoomLinkOptions {
  // A seated link that has sent nothing for this long sends a heartbeat, so the relay (which closes
  // a seat after 30 s of silence) and the friend (who judges the link by what it hears) always hear
  // from it.
  double heartbeatSeconds = 1.0;
  // Seconds on the link's clock; the real clock unless a test sets one. The link's silence is the
  // network's, so it runs on while the game's clock is held under an ad.
  std::function<double()> clock = nullptr;
};

class RoomLink {
 public:
  // The relay's code letters and length, the same as the server's RoomRelay's: no letter looks like
  // another letter or a digit.
  static constexpr std::string_view kCodeLetters = RoomCode::kLetters;
  static constexpr std::size_t kCodeLength = RoomCode::kLength;
  // The largest game message: the relay passes at most 1 KB, and the link adds one byte.
  static constexpr std::size_t kMaxMessageBytes = 1023;

  explicit RoomLink(RoomLinkOptions options = {});
  RoomLink(const RoomLink&) = delete;
  RoomLink& operator=(const RoomLink&) = delete;
  ~RoomLink() = default;  // dropping the socket leaves the room

  // The relay's address for a score server at `scoreServerAddress` (or a page at that address):
  // "/rooms" on its origin, ws:// for http and wss:// for https. Empty when it is not http(s).
  static std::string RelayAddress(std::string_view scoreServerAddress);
  // A code as typed, in capitals, when it is one the relay could have given ("acde " → "ACDE").
  static std::optional<std::string> ParseCode(std::string_view typed);

  // Opens a room at the relay; its code shows once Waiting.
  void Host(std::string_view relayAddress);
  // Takes the second seat of the room `typedCode` (any letter case). A code the relay could never
  // have given is refused at once, "no such room", without asking it.
  void Join(std::string_view relayAddress, std::string_view typedCode);
  // Leaves the room (the friend hears "peer left"); Idle again.
  void Leave();

  // Once per frame: takes in what arrived, follows the state, sends the heartbeat when due.
  void Update();

  RoomLinkState state() const { return state_; }
  // The relay's refusal ("room limit", "no such room", "room full", "bad seat") or why the link
  // was lost; empty otherwise.
  const std::string& reason() const { return reason_; }
  // The room's code once seated; empty before.
  const std::string& code() const { return code_; }
  // 0 for the host, 1 for the guest, -1 before a seat.
  int seat() const { return seat_; }
  // Seconds since anything arrived from the relay or the friend (0 before the connection opened).
  double silentSeconds() const;

  // Sends a game message to the friend; false (nothing sent) unless Paired, or when it is over
  // kMaxMessageBytes. Messages arrive in order. The relay closes a seat sending over 60 a second.
  bool Send(std::string_view message);
  // The friend's next game message, oldest first.
  std::optional<std::string> Receive();

 private:
  void Open(std::string url);
  void Hear(const net::WebSocketMessage& message);
  void HearWords(const std::string& words);
  void Fail(RoomLinkState state, std::string reason);
  void Put(char kind, std::string_view payload);
  bool seated() const { return state_ == RoomLinkState::Waiting || state_ == RoomLinkState::Paired; }

  RoomLinkOptions options_;
  net::WebSocket socket_;
  RoomLinkState state_ = RoomLinkState::Idle;
  std::string reason_;
  std::string code_;
  int seat_ = -1;
  double lastHeard_ = 0;
  double lastSent_ = 0;
  std::deque<std::string> received_;
};

}  // namespace snail
