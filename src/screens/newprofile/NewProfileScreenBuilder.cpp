// The new profile screen's layout.
#include "screens/newprofile/NewProfileScreenBuilder.h"

#include <string>

#include "art/screens/MenuArt.h"
#include "art/screens/ProfileArt.h"
#include "common/SnailColor.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "screens/kit/MenuFrame.h"
#include "screens/kit/SnailFigure.h"
#include "screens/kit/SnailPalette.h"
#include "screens/newprofile/AnimationManager.h"
#include "screens/newprofile/UserSceneInteractions.h"
#include "screens/widgets/Bob.h"
#include "screens/widgets/ClipButton.h"

namespace snail {

namespace L = NewProfileLayout;

namespace {

GameObject& Placed(const std::string& name, Transform* parent, Vector2 at) {
  GameObject& object = CreateGameObject(name, parent);
  object.transform().SetPosition({at.x, at.y, 0});
  return object;
}

Clip& AddClip(GameObject& object, ClipAssetPtr asset, int order, Clip::WrapMode wrap = Clip::WrapMode::Loop) {
  Clip& clip = object.AddComponent<Clip>(std::move(asset));
  clip.SetSortingLayer("Default");
  clip.SetSortingOrder(order);
  clip.SetWrapMode(wrap);
  return clip;
}

Sprite& AddPicture(GameObject& object, PicturePtr picture, int order) {
  Sprite& sprite = object.AddComponent<Sprite>(std::move(picture));
  sprite.SetSortingLayer("Default");
  sprite.SetSortingOrder(order);
  return sprite;
}

// A named touch area of the screen: the screen's manager acts by its name.
void Touchable(GameObject& object, Vector2 size) {
  object.AddComponent<BoxCollider2D>(size).SetTrigger(true);
  object.AddComponent<UserSceneInteractions>();
}

}  // namespace

void BuildNewProfileScreen() {
  BuildMenuFrame();
  GameObject& managerObject = CreateGameObject("AnimationManager");
  auto& manager = managerObject.AddComponent<AnimationManager>();
  Transform* root = &managerObject.transform();

  GameObject& opening = Placed("Opening", root, L::kPanelAt);
  AddClip(opening, ProfileArt::Opening(), 0, Clip::WrapMode::Once).Play();

  GameObject& main = Placed("MainScreen", root, L::kPanelAt);
  AddClip(main, ClipAsset::Blank("main screen", 30.0f, 1), 0);
  AddPicture(Placed("Panel", &main.transform(), L::kPanelAt), ProfileArt::Panel(), 0);
  GameObject& field = Placed("NameScreen", &main.transform(), L::kFieldAt);
  AddPicture(field, ProfileArt::NameField(), 5);
  Touchable(field, ProfileArt::kFieldSize);
  TextLabel& small = AddLabel("SmallNameText", "", L::kFieldAt, L::kSmallNameSize, &main.transform());
  small.SetColor({0.23f, 0.16f, 0.35f, 1});
  small.SetOutline(false);
  AddLabel("NameCaption", "NAME", L::kCaptionAt, L::kCaptionSize, &main.transform());
  AddLabel("NameHint", "TAP THE NAME TO TYPE IT", L::kHintAt, L::kCaptionSize, &main.transform())
      .SetColor(L::kHintColor);
  for (int direction : {-1, 1}) {
    GameObject& arrow = Placed(direction < 0 ? "ColorLeft" : "ColorRight", &main.transform(),
                               L::kStripAt + Vector2{L::kColorArrowGap * static_cast<float>(direction), 0});
    AddPicture(arrow, ProfileArt::ColorArrow(direction), 6);
    Touchable(arrow, ProfileArt::kTriangleSize);
  }

  GameObject& bg = Placed("BG", root, L::kSnailAt);
  AddClip(bg, ProfileArt::Glow(), 2).Play();
  // The snail stands in the glow: it appears with the panel, and the discard laser sweeps it away.
  SnailFigure figure = AddSnailFigure("Snail", bg.transform(), {0, 0}, L::kSnailScale, 4);
  figure.root->AddComponent<Bob>();
  // The helmet shows the colour the strip starts on.
  figure.helmet->SetColor(SnailColor::GetColor(0));

  GameObject& colors = Placed("Colors", root, L::kStripAt);
  AddClip(colors, ProfileArt::ColorStrip(SnailPalette()), 6).GotoAndStop(1);
  for (int i = 0; i < ProfileArt::kStripColors; ++i)
    Touchable(Placed(std::string(UserSceneInteractions::kColorDotPrefix) + std::to_string(i), &colors.transform(),
                     L::kStripAt + Vector2{ProfileArt::StripDotX(i), 0}),
              {ProfileArt::kStripDotStep, ProfileArt::kStripSize.y});

  GameObject& light = Placed("LightLoop", root, L::kPanelAt);
  AddClip(light, ProfileArt::LightLoop(), 8).Play();

  GameObject& del = Placed("Delete", root, L::kDeleteAt);
  AddClip(del, ProfileArt::DeleteButton(), 7, Clip::WrapMode::Once).GotoAndStop(1);
  GameObject& delButton = Placed("DeleteButton", &del.transform(), L::kDeleteAt);
  delButton.AddComponent<CircleCollider2D>(L::kDeleteRadius).SetTrigger(true);
  delButton.AddComponent<UserSceneInteractions>();

  // The name panel and its controls, over everything else.
  GameObject& name = Placed("Name", root, L::kNamePanelAt);
  AddClip(name, ProfileArt::NamePanel(), 40, Clip::WrapMode::Once);
  // What lies behind the open panel is dimmed, so none of the card shows through its edges.
  GameObject& veil = Placed("NameVeil", &name.transform(), {0, 0});
  AddPicture(veil, ProfileArt::Veil(), L::kVeilOrder).SetColor(L::kVeilColor);
  veil.transform().SetLocalScale(Vector3{L::kVeilSpan, L::kVeilSpan, 1} / ProfileArt::kVeilSize);
  TextLabel& big = AddLabel("BigNameText", "", L::kBigFieldAt, L::kBigNameSize, root);
  big.SetSortingOrder(46);
  big.SetColor({0.23f, 0.16f, 0.35f, 1});
  big.SetOutline(false);
  GameObject& enter = Placed("EnterNameScreen", root, L::kNamePanelAt);
  AddClip(enter, ClipAsset::Blank("enter name screen", 30.0f, 1), 41);
  GameObject& bigField = Placed("BigNameScreen", &enter.transform(), L::kBigFieldAt);
  AddPicture(bigField, ProfileArt::BigNameField(), 45);
  Touchable(bigField, ProfileArt::kBigFieldSize);
  AddLabel("EnterNameHint", "TAP TO TYPE YOUR NAME", L::kBigFieldAt + Vector2{0, 82}, L::kCaptionSize,
           &enter.transform())
      .SetSortingOrder(46);
  GameObject& ok = Placed("BigSaveButton", &enter.transform(), L::kOkAt);
  AddClip(ok, MenuArt::CandyButton(SnailColor::GetColor(L::kOkColor), L::kOkSize), 44).GotoAndStop(1);
  AddLabel("BigSaveLabel", "OK", L::kOkAt + Vector2{0, L::kOkSize.y * 0.06f}, L::kOkSize.y * 0.42f, &ok.transform())
      .SetSortingOrder(46);
  Touchable(ok, L::kOkSize);
  GameObject& exit = Placed("ExitNameScreen", root, L::kCloseAt);
  AddClip(exit, ClipAsset::Blank("exit name screen", 30.0f, 1), 47);
  AddPicture(exit, ProfileArt::CloseButton(), 47);
  Touchable(exit, {ProfileArt::kCloseSize, ProfileArt::kCloseSize});

  ClipButton& save = AddCandyButton(
      {"SaveButton", ClipButton::kSaveProfile, "SAVE", SnailColor::GetColor(L::kSaveColor), L::kButtonSize, L::kSaveAt},
      root);
  AddCandyButton({"ProfileBackButton", ClipButton::kProfileBack, "BACK", SnailColor::GetColor(L::kBackColor),
                  L::kButtonSize, L::kBackAt},
                 root);

  manager.BigNameText = &big;
  manager.SmallNameText = &small;
  manager.Opening = &opening;
  manager.MainScreen = &main;
  manager.Name = &name;
  manager.LightLoop = &light;
  manager.Delete = &del;
  manager.Colors = &colors;
  manager.BG = &bg;
  manager.EnterNameScreen = &enter;
  manager.ExitNameScreen = &exit;
  manager.Snail = figure.root;
  manager.Helmet = figure.helmet ? &figure.helmet->gameObject() : nullptr;
  manager.CreateButton = &save.gameObject();
}

}  // namespace snail
