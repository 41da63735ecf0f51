// A helmeted snail for the menus, made of the race's body, antenna and helmet clips idling together.
#pragma once

#include <string>

#include "platform/core/Vector.h"

namespace snail {

class Clip;
class GameObject;
class Transform;

struct SnailFigure {
  GameObject* root = nullptr;
  Clip* body = nullptr;
  Clip* helmet = nullptr;  // white, so the player's colour tints it true
};

// The snail's clips playing `sequence`, drawn from sorting order `order` up: its body on `root`, its
// antennae and helmet on two new children of it.
SnailFigure AddSnailClips(GameObject& root, const char* sequence, int order);

// The snail at `local` under `parent`, scaled, idling, drawn from sorting order `order` up.
SnailFigure AddSnailFigure(const std::string& name, Transform& parent, Vector2 local, float scale, int order);

}  // namespace snail
