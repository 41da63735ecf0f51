// A room between two phones from the first tap on HOST or JOIN to the start of their race: the room
// link, and the players the two phones show each other on their versus screens (each its own name,
// snail colour and READY), until both are ready and the race takes the link over.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "online/RoomLink.h"
#include "online/RoomPlayer.h"
#include "online/RoomRace.h"
#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

class RoomSession : public EngineSystem {
 public:
  // The first byte of this session's game messages, above every kind a race message uses.
  static constexpr std::uint8_t kPlayerKind = 200;
  // A friend's name longer than this, or with bytes outside printable ASCII, is refused.
  static constexpr std::size_t kMaxNameBytes = 24;
  static constexpr std::int32_t kColors = 8;

  // The game's own room, made on first use and updated before each frame's components.
  explicit RoomSession(Engine& engine);
  // A room of its own (a second phone in a test), updated by its owner.
  explicit RoomSession(RoomLinkOptions options = {});

  void RegisterPhases(FramePhases& phases) override;

  // Hosts or joins afresh (leaving any room before): the friend unknown, this phone not ready.
  void Host(std::string_view relayAddress);
  void Join(std::string_view relayAddress, std::string_view typedCode);
  void Leave();

  // The link's words, then the friend's player messages until both are ready (what comes after is
  // the race's, left on the link for it); the hook is called once when both are.
  void Update();

  // This phone's player; sent to the friend whenever it changes while paired, and on pairing.
  void SetOwn(RoomPlayer player);
  const RoomPlayer& own() const { return own_; }
  const std::optional<RoomPlayer>& friendPlayer() const { return friend_; }
  bool bothReady() const { return own_.ready && friend_ && friend_->ready; }
  // Both players by lane, once the friend's is known.
  std::optional<RoomPlayers> players() const;

  // The race between the two phones, made on the link when both are ready (none before).
  RoomRace* race() { return race_ ? &*race_ : nullptr; }

  RoomLink& link() { return link_; }
  const RoomLink& link() const { return link_; }

  // Called once, with the paired link and both players, when both phones are ready: where the
  // race between them begins.
  std::function<void(RoomLink&, const RoomPlayers&)> onBothReady;

  static std::string Encode(const RoomPlayer& player);
  // The player in a message, or none (with why in `error`) when it is not one or is damaged.
  static std::optional<RoomPlayer> Decode(std::string_view message, std::string& error);

 private:
  void Reset();
  void SendOwn();

  RoomLink link_;
  std::optional<RoomRace> race_;
  RoomPlayer own_;
  std::optional<RoomPlayer> friend_;
  bool wasPaired_ = false;
  bool started_ = false;
};

}  // namespace snail
