// The home screen's play buttons: one and two players and two phones once the tutorial has been
// passed, the one PLAY button (which leads to the tutorial) before that.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace snail {

class GameObject;

class OpeningButtonsManager : public Behaviour<OpeningButtonsManager> {
 public:
  Ref<GameObject> Button1P;         // layout
  Ref<GameObject> Button2P;         // layout
  Ref<GameObject> ButtonTwoPhones;  // layout
  Ref<GameObject> PlayButton;       // layout
  void Start() override;
};

}  // namespace snail
