// A button of the menus' snail that reacts to nothing: its four handlers are empty.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace snail {

class Clip;
class SnailController;

class buttonClick : public Behaviour<buttonClick> {
 public:
  Ref<SnailController> mySnail;  // layout
  Ref<Clip> myClip;              // layout
  void OnTouchDown() override {}
  void OnTouchUp() override {}
  void OnMouseDown() override {}
  void OnMouseUp() override {}
};

}  // namespace snail
