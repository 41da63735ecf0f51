// Meeting a friend's desktop game at the room relay.
#include "app/RoomLaunch.h"

#include <cstdio>

#include "common/ScreenNumber.h"
#include "platform/core/Engine.h"
#include "race/RoomRaceDriver.h"
#include "screens/race/RaceScreenBuilder.h"

namespace snail {

RoomLaunch::RoomLaunch(const std::string& scoreServer, const std::string& code) {
  const std::string relay = RoomLink::RelayAddress(scoreServer);
  if (relay.empty()) {
    Log::Error("No room: \"" + scoreServer + "\" is not the http(s) address of a score server");
    over_ = true;
    return;
  }
  if (code.empty())
    link_.Host(relay);
  else
    link_.Join(relay, code);
}

void RoomLaunch::RegisterPhases(FramePhases& phases) {
  phases.On(FramePhase::Update, [this] { Frame(); });
}

void RoomLaunch::Frame() {
  if (over_ || race_) return;
  link_.Update();
  switch (link_.state()) {
    case RoomLinkState::Waiting:
      // The host's code, for the friend to type.
      if (!announced_ && link_.seat() == 0) {
        announced_ = true;
        const std::string line =
            "Room " + link_.code() + ": waiting for your friend (snailrace --join-room " + link_.code() + ")";
        Log::Info(line);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      }
      break;
    case RoomLinkState::Paired:
      // This phone's own profile races in its lane (the guest's is lane 1); the friend's lane is the
      // race screen's to fill.
      PrepareRaceFromCommandLine(2);
      race_.emplace(link_);
      RoomRaceDriver::Pending = &*race_;
      Log::Info("Room " + link_.code() + ": racing the friend, in lane " + std::to_string(race_->ownLane()));
      Screens::Load(kRaceScreen);
      break;
    case RoomLinkState::Refused:
    case RoomLinkState::Lost:
    case RoomLinkState::FriendLeft:
      Log::Error("No room race: " + (link_.reason().empty() ? std::string("the friend left") : link_.reason()));
      over_ = true;
      break;
    default:
      break;
  }
}

}  // namespace snail
