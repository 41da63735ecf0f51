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
#include "screens/kit/LayoutKit.h"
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

// A named touch area of the screen: the screen's manager acts by its name.
void Touchable(GameObject& object, Vector2 size) {
  object.AddComponent<BoxCollider2D>(size).SetTrigger(true);
  // The name given to Place is what UserSceneInteractions::Act compares, so renaming a touch area
  // also changes what a tap on it does. A name Act doesn't test takes the tap and does nothing.
  object.AddComponent<UserSceneInteractions>();
}

}  // namespace

// Builds the screen under one root, the manager's object, then hands the manager a reference to
// each part it drives. Positions passed to Place count from the view's middle even under a parent:
// the discard button's touch area gets the same kDeleteAt as the object that holds it.
void BuildNewProfileScreen() {
  BuildMenuFrame();
  GameObject& managerObject = CreateGameObject("AnimationManager");
  // Added before any touch area: UserSceneInteractions::Awake searches the world once for the
  // editor and keeps what it finds, so the manager has to be there by then.
  auto& manager = managerObject.AddComponent<AnimationManager>();
  Transform* root = &managerObject.transform();

  GameObject& opening = Place("Opening", L::kPanelAt, root);
  // Plays once so that it comes to an end, which is what the controls wait for. It shares the
  // panel's place and sorting order, because the standing panel under MainScreen takes over from
  // it.
  PlaysOnce(AddClip(opening, ProfileArt::Opening(), "Default", L::kOrders.panel)).Play();

  GameObject& main = Place("MainScreen", L::kPanelAt, root);
  // The group's picture comes from the Panel child; this blank clip gives the object a clip of its
  // own, as the manager keeps one for MainScreen.
  AddClip(main, ClipAsset::Blank("main screen", 30.0f, 1), "Default", L::kOrders.panel);
  AddSprite(Place("Panel", L::kPanelAt, &main.transform()), ProfileArt::Panel(), "Default", L::kOrders.panel);
  // The small field on the card. Its object name is the one Act takes as the request to open the
  // name panel; the panel's own field is called BigNameScreen.
  GameObject& field = Place("NameScreen", L::kFieldAt, &main.transform());
  AddSprite(field, ProfileArt::NameField(), "Default", L::kOrders.field);
  Touchable(field, ProfileArt::kFieldSize);
  TextLabel& small = AddLabel("SmallNameText", "", L::kFieldAt, L::kSmallNameSize, &main.transform());
  small.SetColor(L::kNameInk);
  small.SetOutline(false);
  AddLabel("NameCaption", "NAME", L::kCaptionAt, L::kCaptionSize, &main.transform());
  AddLabel("NameHint", "TAP THE NAME TO TYPE IT", L::kHintAt, L::kCaptionSize, &main.transform())
      .SetColor(L::kHintColor);
  // With the strip's middle at x 180 and a gap of 178, the left arrow stands at x 2 and the right
  // one at x 358, both at y 130.
  for (int direction : {-1, 1}) {
    GameObject& arrow =
        Place(direction < 0 ? "ColorLeft" : "ColorRight",
              L::kStripAt + Vector2{L::kColorArrowGap * static_cast<float>(direction), 0}, &main.transform());
    AddSprite(arrow, ProfileArt::ColorArrow(direction), "Default", L::kOrders.strip);
    Touchable(arrow, ProfileArt::kTriangleSize);
  }

  GameObject& bg = Place("BG", L::kSnailAt, root);
  AddClip(bg, ProfileArt::Glow(), "Default", L::kOrders.glow).Play();
  // The snail stands in the glow: it appears with the panel, and the discard laser sweeps it away.
  SnailFigure figure = AddSnailFigure("Snail", bg.transform(), {0, 0}, L::kSnailScale, L::kOrders.snail);
  figure.root->AddComponent<Bob>();
  // The helmet shows the colour the strip starts on.
  figure.helmet->SetColor(SnailColor::GetColor(0));

  GameObject& colors = Place("Colors", L::kStripAt, root);
  // Held on its first frame, in step with the helmet's colour 0 and the manager's
  // SnailColorNumber, which also starts at 0.
  AddClip(colors, ProfileArt::ColorStrip(SnailPalette()), "Default", L::kOrders.strip).GotoAndStop(1);
  // The index becomes the last character of the dot's name, and Act reads it back from there. It
  // accepts exactly one character after the prefix, so "ColorDot7" works, while an eleventh dot,
  // "ColorDot10", would match nothing.
  for (int i = 0; i < ProfileArt::kStripColors; ++i)
    Touchable(Place(std::string(UserSceneInteractions::kColorDotPrefix) + std::to_string(i),
                    L::kStripAt + Vector2{ProfileArt::StripDotX(i), 0}, &colors.transform()),
              {ProfileArt::kStripDotStep, ProfileArt::kStripSize.y});

  GameObject& light = Place("LightLoop", L::kPanelAt, root);
  AddClip(light, ProfileArt::LightLoop(), "Default", L::kOrders.light).Play();

  GameObject& del = Place("Delete", L::kDeleteAt, root);
  PlaysOnce(AddClip(del, ProfileArt::DeleteButton(), "Default", L::kOrders.discard)).GotoAndStop(1);
  // A child carries the touch area because Act looks for "DeleteButton", while the clip belongs to
  // the parent, "Delete". The area is round, so it is set up here and not through Touchable, which
  // makes boxes.
  GameObject& delButton = Place("DeleteButton", L::kDeleteAt, &del.transform());
  delButton.AddComponent<CircleCollider2D>(L::kDeleteRadius).SetTrigger(true);
  delButton.AddComponent<UserSceneInteractions>();

  // The name panel and its controls, over everything else.
  GameObject& name = Place("Name", L::kNamePanelAt, root);
  PlaysOnce(AddClip(name, ProfileArt::NamePanel(), "Default", L::kOrders.namePanel));
  // What lies behind the open panel is dimmed, so none of the card shows through its edges.
  GameObject& veil = Place("NameVeil", {0, 0}, &name.transform());
  AddSprite(veil, ProfileArt::Veil(), "Default", L::kVeilOrder).SetColor(L::kVeilColor);
  // Dividing the wanted span by the picture's own size gives the scale, so the veil covers 4000
  // units whatever size it is drawn at. Its order, 39, lies above the card's highest, 8, and just
  // below the name panel's 40.
  veil.transform().SetLocalScale(Vector3{L::kVeilSpan, L::kVeilSpan, 1} / ProfileArt::kVeilSize);
  // Parented to the root, not to the panel or EnterNameScreen, so hiding either of those leaves
  // this label alone; the manager holds its own reference to it.
  TextLabel& big = AddLabel("BigNameText", "", L::kBigFieldAt, L::kBigNameSize, root);
  big.SetSortingOrder(L::kOrders.texts);
  big.SetColor(L::kNameInk);
  big.SetOutline(false);
  // Groups the field, its hint and the OK button, so that one object switches them all. The close
  // button below stands outside the group and is switched by itself.
  GameObject& enter = Place("EnterNameScreen", L::kNamePanelAt, root);
  AddClip(enter, ClipAsset::Blank("enter name screen", 30.0f, 1), "Default", L::kOrders.enterName);
  GameObject& bigField = Place("BigNameScreen", L::kBigFieldAt, &enter.transform());
  AddSprite(bigField, ProfileArt::BigNameField(), "Default", L::kOrders.bigField);
  Touchable(bigField, ProfileArt::kBigFieldSize);
  AddLabel("EnterNameHint", "TAP TO TYPE YOUR NAME", L::kBigFieldAt + Vector2{0, L::kEnterHintAbove}, L::kCaptionSize,
           &enter.transform())
      .SetSortingOrder(L::kOrders.texts);
  GameObject& ok = Place("BigSaveButton", L::kOkAt, &enter.transform());
  AddClip(ok, MenuArt::CandyButton(SnailColor::GetColor(L::kOkColor), L::kOkSize), "Default", L::kOrders.okButton)
      .GotoAndStop(1);
  // The label's height and raise are shares of the button's height, now 76, so they follow when
  // kOkSize changes.
  AddLabel("BigSaveLabel", "OK", L::kOkAt + Vector2{0, L::kOkSize.y * MenuFrameLayout::kLabelRaise},
           L::kOkSize.y * MenuFrameLayout::kLabelShare, &ok.transform())
      .SetSortingOrder(L::kOrders.texts);
  Touchable(ok, L::kOkSize);
  GameObject& exit = Place("ExitNameScreen", L::kCloseAt, root);
  AddClip(exit, ClipAsset::Blank("exit name screen", 30.0f, 1), "Default", L::kOrders.close);
  AddSprite(exit, ProfileArt::CloseButton(), "Default", L::kOrders.close);
  Touchable(exit, {ProfileArt::kCloseSize, ProfileArt::kCloseSize});

  // These two carry a ClipButton action and get no UserSceneInteractions; Act passes over
  // "SaveButton" on purpose.
  ClipButton& save = AddCandyButton(
      {"SaveButton", ClipButton::kSaveProfile, "SAVE", SnailColor::GetColor(L::kSaveColor), L::kButtonSize, L::kSaveAt},
      root);
  AddCandyButton({"ProfileBackButton", ClipButton::kProfileBack, "BACK", SnailColor::GetColor(L::kBackColor),
                  L::kButtonSize, L::kBackAt},
                 root);

  // The manager's clips are looked up from these objects, so the fields have to be filled before
  // InitClips runs. An object added to the manager's layout fields needs its line here too.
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
