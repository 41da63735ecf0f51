// `--host-room` and `--join-room CODE`: a desktop game that meets a friend's at a score server's
// room relay and, once they are paired, races it on the race screen. Polls its link once a frame
// until then; the race screen's driver keeps the race going after.
#pragma once

#include <optional>
#include <string>

#include "online/RoomLink.h"
#include "online/RoomRace.h"
#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

class RoomLaunch : public EngineSystem {
 public:
  // Hosts a room at the relay of the score server at `scoreServer` (an http(s) address), or joins
  // the room `code` there when it is not empty.
  RoomLaunch(const std::string& scoreServer, const std::string& code);

  void RegisterPhases(FramePhases& phases) override;

  const RoomLink& link() const { return link_; }

 private:
  void Frame();

  RoomLink link_;
  std::optional<RoomRace> race_;
  bool announced_ = false;
  bool over_ = false;
};

}  // namespace snail
