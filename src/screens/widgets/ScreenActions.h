// What the menu buttons ask of the versus and new profile screens' managers. The managers derive
// from these, so the buttons that live below them find them in the screen without knowing them.
#pragma once

#include <cstdint>

namespace snail {

// The versus screen's manager (VSManager).
class VersusScreenActions {
 public:
  virtual ~VersusScreenActions() = default;
  virtual void BackToMenu() = 0;
  virtual void CreateNew(int SelectorNumber) = 0;
  virtual void Switch() = 0;
  virtual void StartVS() = 0;
};

// The two room screens' managers: HOST, JOIN and the code on the room screen, READY on its versus
// screen; each does nothing for the other's buttons.
class RoomScreenActions {
 public:
  virtual ~RoomScreenActions() = default;
  virtual void Host() {}
  virtual void Join() {}
  virtual void TypeCode() {}
  virtual void Ready() {}
};

// The new profile screen's manager (AnimationManager).
class ProfileScreenActions {
 public:
  enum class ScreenState : std::int32_t { Home = 0, NameScreen = 1 };
  virtual ~ProfileScreenActions() = default;
  virtual void Save() = 0;
  virtual void Back() = 0;
  virtual void SwitchColor(int Skips) = 0;
  // Picks the snail colour `index` (0 … 7) at once, as a tap on its dot of the strip does.
  virtual void PickColor(int index) = 0;
  virtual void SetToNameScreen(bool ShouldSet) = 0;
  virtual void TypeInput() = 0;
  // Starts the manager's routine DeleteButton() on the manager itself.
  virtual void StartDeleteButton() = 0;
  virtual ScreenState myScreenState() const = 0;
  // The panel's opening clip object is active (the panel is still sliding in).
  virtual bool isOpeningActive() const = 0;
};

}  // namespace snail
