// Loads screens by name: a demo screen on request, and the screen "Main" when the primary button
// (or a touch acting as it) is let go anywhere else.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace snail {

class ClipSceneController : public Behaviour<ClipSceneController> {
 public:
  void RunDemoScene(const std::string& name);
  void Update() override;
};

}  // namespace snail
