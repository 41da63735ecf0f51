// Building and reading the room addresses a friend's phone opens.
#include "online/RoomInvite.h"

#include <utility>

#include "online/RoomLink.h"
#include "online/ScoreServerSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace snail {

namespace {

// The address up to its query or fragment.
std::string_view WithoutQuery(std::string_view address) { return address.substr(0, address.find_first_of("?#")); }

}  // namespace

void RoomInvite::OpenedAt(std::string_view address) {
  openedAt_ = std::string(WithoutQuery(address));
  invitedCode_.reset();
  std::optional<std::string> room = RoomInQuery(address);
  if (!room) return;
  invitedCode_ = RoomLink::ParseCode(*room);
  if (invitedCode_)
    Log::Info("Opened into room " + *invitedCode_);
  else
    Log::Error("The address names no room that could exist (\"" + room->substr(0, 16) + "\"): starting at home");
}

std::string RoomInvite::pageAddress() const {
  if (!openedAt_.empty()) return openedAt_;
  return engine_.System<ScoreServerSettings>().baseAddress();
}

std::string RoomInvite::AddressFor(std::string_view code) const {
  std::string page = pageAddress();
  return page.empty() ? std::string() : WithRoom(page, code);
}

std::optional<std::string> RoomInvite::TakeInvitedCode() {
  std::optional<std::string> code = std::move(invitedCode_);
  // Moving from an optional leaves it engaged with a moved-from string, so without this reset a
  // second take would return a code again.
  invitedCode_.reset();
  return code;
}

std::string RoomInvite::WithRoom(std::string_view page, std::string_view code) {
  return std::string(WithoutQuery(page)) + "?room=" + std::string(code);
}

std::optional<std::string> RoomInvite::RoomInQuery(std::string_view address) {
  // The fragment goes first, so a '?' or "room=" behind the '#' is not taken for the query.
  std::string_view query = address.substr(0, address.find('#'));
  const std::size_t mark = query.find('?');
  if (mark == std::string_view::npos) return std::nullopt;
  query.remove_prefix(mark + 1);
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    std::string_view pair = query.substr(0, end);
    // The match is at the start of the pair, so "xroom=" does not count. The value is returned
    // raw, even when empty; ParseCode judges it later.
    if (pair.substr(0, 5) == "room=") return std::string(pair.substr(5));
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return std::nullopt;
}

}  // namespace snail
