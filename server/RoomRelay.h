// The rooms of two-phone races: a four-letter code for each, two seats, and the caps on how many
// rooms there are. The relay only passes the phones' messages between the seats; it keeps nothing.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/RoomCode.h"

namespace snail::server {

class RoomSeat;
class ServerLog;

struct RoomLimits {
  std::size_t maxRooms = 1000;           // rooms open at once, in all
  std::size_t maxRoomsPerAddress = 4;    // rooms one address may host at once
  std::chrono::seconds idleTimeout{30};  // a seat that sends nothing for this long ends its room
  std::size_t maxMessageBytes = 1024;    // one message of a phone
  double messagesPerSecond = 60;         // what one seat may send, kept up
  double messageBurst = 120;             // and in a burst
  std::size_t maxQueuedMessages = 256;   // waiting to go out to a seat that reads too slowly
};

// One room: its code and the two seats. Seat 0 is the host's.
class Room {
 public:
  Room(std::string code, std::string hostAddress) : code_(std::move(code)), hostAddress_(std::move(hostAddress)) {}
  const std::string& code() const { return code_; }
  const std::string& hostAddress() const { return hostAddress_; }
  // The seat across from `seat`, while it is taken.
  std::shared_ptr<RoomSeat> Across(int seat) const;

 private:
  friend class RoomRelay;
  std::string code_;
  std::string hostAddress_;
  mutable std::mutex mutex_;
  std::array<std::weak_ptr<RoomSeat>, 2> seats_;
  bool ended_ = false;
};

// Safe from every serving thread.
class RoomRelay {
 public:
  // Codes are drawn from these letters: none of them looks like another letter or a digit.
  static constexpr std::string_view kCodeLetters = RoomCode::kLetters;
  static constexpr std::size_t kCodeLength = RoomCode::kLength;

  RoomRelay(ServerLog& log, RoomLimits limits);

  const RoomLimits& limits() const { return limits_; }

  // Where a seat ended up: its room and seat number, or the reason it has none ("room limit",
  // "no such room", "room full").
  struct Seating {
    std::shared_ptr<Room> room;
    int seat = -1;
    std::string refusal;
  };
  // A new room with `host` in seat 0.
  Seating Host(const std::shared_ptr<RoomSeat>& host, const std::string& address);
  // Seat 1 of the room `code` (any letter case).
  Seating Join(const std::shared_ptr<RoomSeat>& guest, std::string_view code);
  // The room ends when either seat leaves; true the first time.
  bool End(const std::shared_ptr<Room>& room);

  std::size_t roomCount() const;
  static bool IsCode(std::string_view code);

 private:
  std::string NewCode();  // under mutex_

  ServerLog& log_;
  RoomLimits limits_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<Room>> rooms_;
  std::unordered_map<std::string, std::size_t> roomsOfAddress_;
  std::mt19937 random_;
};

}  // namespace snail::server
