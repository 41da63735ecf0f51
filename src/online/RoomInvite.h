// The address that brings a friend's phone into a room ("https://host/game/?room=ACDE", shown as a
// QR code beside the code), and the room this game was opened into from such an address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

class RoomInvite : public EngineSystem {
 public:
  explicit RoomInvite(Engine& engine) : engine_(engine) {}

  // The address the game was opened at (the page's own location in a browser); its `room`, when it
  // names a code the relay could have given, becomes the invited room. Another room is logged and
  // left out.
  void OpenedAt(std::string_view address);
  // Where a friend's phone opens the game: the page this game was opened at, or else the score
  // server's address, whose origin serves the page beside the score scripts.
  std::string pageAddress() const;
  // The page's address that opens straight into room `code`; empty when there is no page address.
  std::string AddressFor(std::string_view code) const;

  // The room the game was opened into, in capitals, until taken.
  const std::optional<std::string>& invitedCode() const { return invitedCode_; }
  // The invited room, once: a room screen takes it, so going home does not join it again.
  std::optional<std::string> TakeInvitedCode();

  // `page` without its query and fragment, then "?room=CODE".
  static std::string WithRoom(std::string_view page, std::string_view code);
  // The first `room` of an address's query as it stands, if any ("…?x=1&room=acde#top" → "acde").
  static std::optional<std::string> RoomInQuery(std::string_view address);

 private:
  Engine& engine_;
  std::string openedAt_;
  std::optional<std::string> invitedCode_;
};

}  // namespace snail
