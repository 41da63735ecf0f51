// A lane of the race as its control games, hazards and the computer player see it: the player's
// snail and profile, which control game drives the lane, and the two calls they make on it. The
// race's PlayerSlot is the lane; this is the part of it that the subsystems below the race share.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "profiles/Profile.h"

namespace snail {

class BarBehaviour;
class ButtonController;
class SnailController;
class WheelController;

class Lane : public Component {
 public:
  // Which control game drives the lane now.
  enum class ControllerType : std::int32_t { Wheel = 0, Bar = 1, Button = 2 };

  // Set by the race controller for a person, made by the slot for the computer. Shared with the
  // profile list, so the winner's new score reaches the list entry it came from.
  std::shared_ptr<Profile> MyProfile = std::make_shared<Profile>();
  Ref<BarBehaviour> MyBar;  // layout
  Ref<SnailController> mySnail;
  Ref<WheelController> myWheel;  // layout
  // The profile's index in the profile list, or Profile::kComputerPlayerID.
  std::int32_t PlayerNumber = 0;
  ControllerType CurrentControllerType = ControllerType::Bar;
  Ref<ButtonController> MyButtonController;  // layout
  // This lane's person chose the other lane's colour: white labels, untinted helmet.
  bool isSnailAway = false;
  // Set by the race controller before creation.
  bool isAI = false;

  // Hides the colour bar once it has been stopped.
  virtual void DeActivateBar() = 0;
  // The wheel bonus: lowers the tap button, slides the wheel in and switches the lane to it.
  virtual Routine DoWheelBonus() = 0;
};

}  // namespace snail
