// The table of open rooms: codes handed out, seats taken, rooms ended.
#include "RoomRelay.h"

#include <algorithm>
#include <cctype>

#include "ServerLog.h"

namespace snail::server {

// Seat 0 gives index 1 and seat 1 gives index 0, so `seat` must be 0 or 1. The result is null when
// nobody took that seat or its RoomSeat is gone. An ended room still answers, which Leave relies
// on to reach the other phone after End.
std::shared_ptr<RoomSeat> Room::Across(int seat) const {
  std::lock_guard lock(mutex_);
  return seats_[static_cast<std::size_t>(1 - seat)].lock();
}

RoomRelay::RoomRelay(ServerLog& log, RoomLimits limits) : log_(log), limits_(limits), random_(std::random_device{}()) {}

bool RoomRelay::IsCode(std::string_view code) {
  return code.size() == kCodeLength &&
         std::all_of(code.begin(), code.end(), [](char c) { return kCodeLetters.find(c) != std::string_view::npos; });
}

std::string RoomRelay::NewCode() {
  std::uniform_int_distribution<std::size_t> letter(0, kCodeLetters.size() - 1);
  for (;;) {
    std::string code;
    for (std::size_t i = 0; i < kCodeLength; ++i) code += kCodeLetters[letter(random_)];
    if (!rooms_.contains(code)) return code;  // there are far more codes than the cap on rooms
  }
}

RoomRelay::Seating RoomRelay::Host(const std::shared_ptr<RoomSeat>& host, const std::string& address) {
  std::lock_guard lock(mutex_);
  if (rooms_.size() >= limits_.maxRooms) {
    log_.Line("room refused for " + address + ": the server holds its most rooms (" + std::to_string(limits_.maxRooms) +
              ")");
    return {nullptr, -1, "room limit"};
  }
  // The first room of an address inserts a zero count here. The total cap is checked earlier, so a
  // refusal there adds no entry.
  std::size_t& hosted = roomsOfAddress_[address];
  if (hosted >= limits_.maxRoomsPerAddress) {
    log_.Line("room refused for " + address + ": it hosts " + std::to_string(hosted) + " rooms already");
    return {nullptr, -1, "room limit"};
  }
  ++hosted;
  auto room = std::make_shared<Room>(NewCode(), address);
  // Needs no room lock: the room is not in the table yet, so no other thread can reach it.
  room->seats_[0] = host;
  rooms_.emplace(room->code(), room);
  return {room, 0, {}};
}

RoomRelay::Seating RoomRelay::Join(const std::shared_ptr<RoomSeat>& guest, std::string_view code) {
  std::string upper(code);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::lock_guard lock(mutex_);
  auto it = rooms_.find(upper);
  if (it == rooms_.end()) return {nullptr, -1, "no such room"};
  std::shared_ptr<Room> room = it->second;
  // The relay's mutex first, then the room's, the same order as in End; the reverse anywhere could
  // deadlock.
  std::lock_guard roomLock(room->mutex_);
  // A weak pointer that was never set also counts as expired, so this covers a seat nobody has
  // taken.
  if (room->ended_ || !room->seats_[1].expired()) return {nullptr, -1, "room full"};
  room->seats_[1] = guest;
  return {room, 1, {}};
}

bool RoomRelay::End(const std::shared_ptr<Room>& room) {
  std::lock_guard lock(mutex_);
  {
    std::lock_guard roomLock(room->mutex_);
    // Both seats may end the same room; only the first call goes on, so the address's count drops
    // once per room.
    if (room->ended_) return false;
    room->ended_ = true;
  }
  rooms_.erase(room->code());
  auto hosted = roomsOfAddress_.find(room->hostAddress());
  // A count of 2 drops to 1 and stays; a count of 1 drops to 0 and its entry goes, so the map
  // keeps no addresses without rooms.
  if (hosted != roomsOfAddress_.end() && --hosted->second == 0) roomsOfAddress_.erase(hosted);
  return true;
}

std::size_t RoomRelay::roomCount() const {
  std::lock_guard lock(mutex_);
  return rooms_.size();
}

}  // namespace snail::server
