// The named buttons of the new profile screen: each acts by its object's name on the screen's
// profile editor, in the editor's state that allows it.
#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace snail {

class ProfileScreenActions;

class UserSceneInteractions : public Behaviour<UserSceneInteractions> {
 public:
  // The colour strip's dots are "ColorDot0" … "ColorDot7": a tap picks that colour.
  static constexpr std::string_view kColorDotPrefix = "ColorDot";
  // Found in the screen when created; empty on a screen without the editor.
  ProfileScreenActions* MyAnimationManager = nullptr;
  void Awake() override;
  void OnTouchDown() override { Act(); }
  void OnMouseDown() override { Act(); }
  void Act();
};

}  // namespace snail
