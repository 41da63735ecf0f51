// A helmeted snail for the menus.
#include "screens/kit/SnailFigure.h"

#include "art/race/RaceArt.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "screens/kit/LayoutKit.h"

namespace snail {

// Stacks the body, antenna and helmet clips at three consecutive sorting orders and starts them on
// the same sequence in one go, so that they run together. The body sits on the root itself and the
// others on its children, so moving or scaling the root carries all three.
SnailFigure AddSnailClips(GameObject& root, const char* sequence, int order) {
  auto layer = [&](GameObject& object, ClipAssetPtr asset, int above) -> Clip& {
    Clip& clip = AddClip(object, std::move(asset), "Default", order + above);
    clip.SetSequence(sequence);
    clip.Play();
    return clip;
  };
  SnailFigure figure;
  figure.root = &root;
  figure.body = &layer(root, RaceArt::SnailBody(), 0);
  layer(CreateGameObject("Antenna", &root.transform()), RaceArt::SnailAntenna(), 1);
  figure.helmet = &layer(CreateGameObject("Helmet", &root.transform()), RaceArt::SnailHelmet(), 2);
  return figure;
}

// The place is local to the parent, unlike AddMenuSnail's world point.
SnailFigure AddSnailFigure(const std::string& name, Transform& parent, Vector2 local, float scale, int order) {
  GameObject& root = CreateGameObject(name, &parent);
  root.transform().SetLocalPosition({local.x, local.y, 0});
  root.transform().SetLocalScale({scale, scale, 1});
  return AddSnailClips(root, "idle", order);
}

}  // namespace snail
