// A helmeted snail for the menus.
#include "screens/kit/SnailFigure.h"

#include "art/race/RaceArt.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"

namespace snail {

SnailFigure AddSnailFigure(const std::string& name, Transform& parent, Vector2 local, float scale, int order) {
  GameObject& root = CreateGameObject(name, &parent);
  root.transform().SetLocalPosition({local.x, local.y, 0});
  root.transform().SetLocalScale({scale, scale, 1});
  auto layer = [&](const char* part, ClipAssetPtr asset, int above) -> Clip& {
    GameObject& object = above == 0 ? root : CreateGameObject(part, &root.transform());
    Clip& clip = object.AddComponent<Clip>(std::move(asset));
    clip.SetSortingLayer("Default");
    clip.SetSortingOrder(order + above);
    clip.SetSequence("idle");
    clip.Play();
    return clip;
  };
  SnailFigure figure;
  figure.root = &root;
  figure.body = &layer("Body", RaceArt::SnailBody(), 0);
  layer("Antenna", RaceArt::SnailAntenna(), 1);
  figure.helmet = &layer("Helmet", RaceArt::SnailHelmet(), 2);
  return figure;
}

}  // namespace snail
