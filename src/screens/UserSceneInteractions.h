// The named buttons of the new profile screen: each acts by its object's name on the screen's
// profile editor, in the editor's state that allows it.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class ProfileScreenActions;

class UserSceneInteractions : public Behaviour<UserSceneInteractions> {
 public:
  // Found in the screen when created; empty on a screen without the editor.
  ProfileScreenActions* MyAnimationManager = nullptr;
  void Awake() override;
  void OnTouchDown() override { Act(); }
  void OnMouseDown() override { Act(); }
  void Act();
};

}  // namespace snail
