// The shared frame of the menu screens.
#include "screens/kit/MenuFrame.h"

#include <algorithm>
#include <memory>

#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "art/race/RaceArt.h"
#include "art/screens/MenuArt.h"
#include "art/screens/TurnPhoneArt.h"
#include "art/sound/SoundBank.h"
#include "audio/AudioManagerLayout.h"
#include "common/ScreenNumber.h"
#include "online/OnlineHighscoreManager.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "screens/kit/CloudDrift.h"
#include "screens/kit/LayoutKit.h"
#include "screens/kit/SnailFigure.h"
#include "screens/widgets/ClipButton.h"
#include "screens/widgets/GameMessages.h"
#include "screens/widgets/Persistent.h"
#include "screens/widgets/PressedLook.h"
#include "screens/widgets/ScreenCanvas.h"
#include "screens/widgets/TurnPhoneCard.h"
#include "screens/widgets/UIButtonTouch.h"
#include "screens/widgets/ViewAnchor.h"

namespace snail {

namespace L = MenuFrameLayout;

namespace {

// Builds what the menu screens have in common out of objects, sprites, clips and labels. The
// functions in the unnamed namespace make the overlay's four parts; AddScreenOverlay creates them
// in a row, and AddLongLivedObjects does so after the audio manager and the score client.
// BuildMenuFrame makes the camera and the scenery and returns the view's size, which AddMenuTrack
// needs, so it comes before the track. The sizes, places and orders come from MenuFrameLayout, and
// nothing is kept here between calls.
void AddOverlay() {
  GameObject& overlay = CreateGameObject("Persistent");
  overlay.AddComponent<ScreenCanvas>();
  auto& persistent = overlay.AddComponent<Persistent>();
  GameObject& button = CreateGameObject("BackButton", &overlay.transform());
  auto& anchor = button.AddComponent<CanvasAnchor>();
  anchor.anchor = {0, 1};
  anchor.offset = L::kBackButtonOffset;
  // Elsewhere the button's middle is 72 units in and 72 down from the top-left corner; on the race
  // it is in the middle of the top edge, 62 down.
  anchor.onScreen = {{kRaceScreen, {L::kRaceBackButtonAnchor, L::kRaceBackButtonOffset}}};
  // On the foreground layer, which every screen's main camera draws, over everything of the scene.
  Sprite& drawer = AddSprite(button, MenuArt::RoundBackButton(), "Foreground", L::kOverlayOrder);
  button.AddComponent<CircleCollider2D>(L::kBackButtonRadius).SetTrigger(true);
  button.AddComponent<UIButtonTouch>().ButtonType = UIButtonTouch::kBack;
  // Each pair is a picture and its pressed form. Both the back and the quit picture are listed
  // because Persistent, below, is given both for the same drawer.
  button.AddComponent<PressedLook>().looks = {{MenuArt::RoundBackButton(), MenuArt::RoundBackButton(true)},
                                              {MenuArt::RoundQuitButton(), MenuArt::RoundQuitButton(true)}};
  persistent.BackButtonDrawer = &drawer;
  persistent.BackButtonSprite = MenuArt::RoundBackButton();
  persistent.QuitButtonSprite = MenuArt::RoundQuitButton();
  persistent.BackButton = &button;
}

void AddMessageLine() {
  // One object, so a later copy that removes itself leaves nothing behind.
  GameObject& line = CreateGameObject("GameMessages");
  auto& anchor = line.AddComponent<CanvasAnchor>();
  anchor.anchor = {0.5f, 1};
  anchor.offset = L::kMessageOffset;
  line.AddComponent<ScreenCanvas>();
  auto& label = line.AddComponent<TextLabel>();
  label.SetFontSize(L::kMessageFontSize);
  label.SetSortingLayer("Foreground");
  label.SetSortingOrder(L::kOverlayOrder);
  line.AddComponent<GameMessages>();
}

// The ad pacer, told the game's id and test mode by the ad settings; a later screen's copy removes
// itself on its first frame.
void AddAdManager() {
  const AdSettings& settings = Engine::Current().System<AdSettings>();
  auto& ads = CreateGameObject("AdManager").AddComponent<AdManager>();
  ads.gameId = settings.gameId;
  ads.testMode = settings.testMode;
}

// The card over a portrait window, in the middle of the view; a later screen's copy removes itself.
// It has a camera of its own, far off the screens' scenes and drawn after all of theirs, so the card
// covers their interface cameras too; camera and card are switched on only while the card shows,
// and while they are, the cameras under the card are not drawn.
void AddTurnPhoneCard() {
  GameObject& card = CreateGameObject("TurnPhoneCard");
  GameObject& face = CreateGameObject("TurnPhoneFace", &card.transform());
  // The camera, the canvas and the pictures all hang under the face, so this one switch hides them
  // together. TurnPhoneCard sits on the parent, which stays active and so can switch the face on
  // again.
  face.SetActive(false);
  GameObject& cameraObject = CreateGameObject("TurnPhoneCamera", &face.transform());
  cameraObject.transform().SetPosition({L::kTurnPhonePlace.x, L::kTurnPhonePlace.y, L::kCameraZ});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(L::kViewHeight / 2);
  camera.SetDepth(L::kTurnPhoneCameraDepth);
  // The card hides the whole game, so nothing under it is drawn while it shows.
  camera.SetBackgroundColor(L::kTurnPhoneClear);
  camera.SetCoversCamerasBelow(true);
  camera.SetDrawnLayers(SortingLayers::MaskOf({"Foreground"}));
  GameObject& canvas = CreateGameObject("TurnPhoneCanvas", &face.transform());
  canvas.AddComponent<CanvasAnchor>();
  canvas.AddComponent<ScreenCanvas>().camera = &camera;
  GameObject& backdrop = CreateGameObject("TurnPhoneBackdrop", &canvas.transform());
  // A 100-unit square at scale 60 is 6000 units a side, against a view 720 units tall, so even a
  // very wide window shows no edge of it.
  backdrop.transform().SetLocalScale({L::kTurnPhoneBackdropScale, L::kTurnPhoneBackdropScale, 1});
  AddSprite(backdrop, TurnPhoneArt::Backdrop(), "Foreground", L::kTurnPhoneOrder);
  GameObject& phone = CreateGameObject("TurnPhonePicture", &canvas.transform());
  phone.transform().SetLocalPosition({L::kTurnPhonePictureAt.x, L::kTurnPhonePictureAt.y, 0});
  // The backdrop, the phone and the text take the orders 6000, 6001 and 6002, so each is drawn
  // over the one before.
  AddSprite(phone, TurnPhoneArt::Phone(), "Foreground", L::kTurnPhoneOrder + 1);
  GameObject& text = CreateGameObject("TurnPhoneText", &canvas.transform());
  text.transform().SetLocalPosition({L::kTurnPhoneTextAt.x, L::kTurnPhoneTextAt.y, 0});
  auto& label = text.AddComponent<TextLabel>(TurnPhoneCard::kText);
  label.SetFontSize(L::kTurnPhoneFontSize);
  label.SetSortingLayer("Foreground");
  label.SetSortingOrder(L::kTurnPhoneOrder + 2);
  card.AddComponent<TurnPhoneCard>().Face = &face;
}

}  // namespace

void AddScreenOverlay() {
  AddOverlay();
  AddMessageLine();
  AddAdManager();
  AddTurnPhoneCard();
}

void AddLongLivedObjects() {
  CreateAudioManager(SoundBank::Sounds());
  CreateGameObject("OnlineHighscoreManager").AddComponent<OnlineHighscoreManager>();
  AddScreenOverlay();
}

MenuView BuildMenuFrame(MenuFrameParts parts) {
  // The overlay comes with the screen table; here the objects the menus need from their start.
  if (parts == MenuFrameParts::kWithAudio) {
    CreateAudioManager(SoundBank::Sounds());
    CreateGameObject("OnlineHighscoreManager").AddComponent<OnlineHighscoreManager>();
  }
  const Display& display = Display::Current();
  MenuView view;
  // The height is fixed and the width follows the window: 1600 × 720 pixels give 1600 units, 1024
  // × 768 give 960. The result is a copy of the shape at this moment; what has to follow a later
  // change of the window needs an anchor, as the track has.
  view.width = L::kViewHeight * static_cast<float>(display.width()) / static_cast<float>(display.height());

  GameObject& cameraObject = CreateGameObject("MainCamera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0, 0, L::kCameraZ});
  auto& camera = cameraObject.AddComponent<Camera>();
  // The orthographic size is half the height seen, so 360 shows the full 720 units.
  camera.SetOrthographicSize(L::kViewHeight / 2);
  camera.SetBackgroundColor(L::kClear);

  GameObject& backdrop = CreateGameObject("Backdrop");
  backdrop.transform().SetLocalScale({L::kBackdropScaleX, 1, 1});
  AddSprite(backdrop, MenuArt::Backdrop(), "Background", L::kBackdropOrder);

  // The row's number picks the hills' picture, their sorting order (-80 for the far row, -70 for
  // the near one) and the side they sway to first.
  int row = 0;
  for (const L::HillRow& hill : L::kHills) {
    GameObject& object = CreateGameObject("Hills" + std::to_string(row));
    object.transform().SetPosition({0, hill.y, 0});
    object.transform().SetLocalScale({L::kHillsScaleX, hill.scale, 1});
    AddSprite(object, MenuArt::Hills(row), "Background", L::kHillsOrder + row * L::kHillRowStep);
    auto sway = std::make_shared<KeyframeClip>();
    sway->name = "HillSway";
    sway->loop = true;
    sway->length = hill.swaySeconds;
    // The clip's keys hold the whole position, so each one repeats hill.y; a key with y 0 would
    // lift the row from its place at -360.
    const auto at = [&](float x) { return Vector3{x, hill.y, 0}; };
    // The two rows sway against each other: the far one reaches +60 at 20 seconds and is back at
    // 40, the near one reaches -110 at 13 and is back at 26. The first and last keys are equal, so
    // the loop has no jump.
    sway->localPosition = {
        {0, at(0)}, {hill.swaySeconds / 2, at(row == 0 ? hill.swayReach : -hill.swayReach)}, {hill.swaySeconds, at(0)}};
    object.AddComponent<Animator>(sway);
    ++row;
  }

  int index = 0;
  // Half the view plus a whole cloud's width: with scales of 1 or less, a cloud is fully out of
  // view when its drift jumps to the other side. A smaller reach could let the jump be seen.
  const float reach = view.width / 2 + MenuArt::kCloudSize.x;
  for (const L::CloudPlace& place : L::kClouds) {
    GameObject& cloud = CreateGameObject("Cloud" + std::to_string(index++));
    cloud.transform().SetPosition({place.at.x, place.at.y, 0});
    cloud.transform().SetLocalScale({place.scale, place.scale, 1});
    AddSprite(cloud, MenuArt::Cloud(), "Background", L::kCloudOrder);
    cloud.AddComponent<Animator>(CloudDrift(place.at, reach, place.crossingSeconds));
  }
  return view;
}

// The place in `look` is a world point even when a parent is given. The touch box takes the slab's
// own size, so the two agree, and an empty label leaves the slab bare, with no label object.
ClipButton& AddCandyButton(const CandyButtonLook& look, Transform* parent) {
  GameObject& object = Place(look.name, look.at, parent);
  Clip& clip = AddClip(object, MenuArt::CandyButton(look.color, look.size), "Default", L::kCandyOrder);
  clip.GotoAndStop(ClipButton::kReleasedFrame);
  object.AddComponent<BoxCollider2D>(look.size).SetTrigger(true);
  // The text takes 0.42 of the slab's height but never less than 38: a slab 110 tall gives 46.2,
  // while one 80 tall would give 33.6 and gets 38.
  if (!look.label.empty()) {
    // The label sits on the slab's face, which is raised by the slab's side.
    TextLabel& label = AddLabel(look.name + "Label", look.label, {0, look.size.y * L::kLabelRaise},
                                std::max(look.size.y * L::kLabelShare, L::kLeastLabelSize), &object.transform());
    // AddLabel starts its labels at order 20; on a button the text belongs just over its slab, at
    // 11 against 10.
    label.SetSortingOrder(L::kCandyLabelOrder);
    // AddLabel takes a world point, so the offset passed to it was measured from the world's
    // origin. Setting it again as a local position moves the label onto the button, wherever that
    // is.
    label.transform().SetLocalPosition({0, look.size.y * L::kLabelRaise, 0});
  }
  auto& button = object.AddComponent<ClipButton>();
  button.ButtonNumber = look.number;
  return button;
}

// The scale is set on the body, and the antenna and helmet follow it as its children. The clips
// use three sorting orders from `order` up, so snails that may overlap need orders at least 3
// apart.
GameObject& AddMenuSnail(const std::string& name, Vector2 at, float scale, Color helmet, const char* sequence,
                         Transform* parent, int order) {
  GameObject& body = Place(name, at, parent);
  body.transform().SetLocalScale({scale, scale, 1});
  AddSnailClips(body, sequence, order).helmet->SetColor(helmet, Color::Clear());
  return body;
}

GameObject& AddMenuTrack(const MenuView& view, float y) {
  GameObject& track = Place("Track", {0, y});
  // Only the width is stretched: a view 1280 wide gets a track of 1320, which is 20 units past
  // each edge.
  track.transform().SetLocalScale({(view.width + L::kTrackMargin) / MenuArt::kTrackSize.x, 1, 1});
  AddSprite(track, MenuArt::Track(), "Default", L::kTrackOrder);
  // The anchor repeats the place and width set above, so that it can work them out again for a new
  // window shape. Both have to use the same margin and picture width, or the track would change
  // size when the anchor takes over.
  auto& stretch = KeepAt(track, {0.5f, 0.5f}, {0, y});
  stretch.stretchWidth = MenuArt::kTrackSize.x;
  stretch.stretchMargin = L::kTrackMargin;
  return track;
}

// Order 20 puts a label over the candy buttons but under a menu snail at its default of 30. A
// caller that needs another order sets it on the returned label, as AddCandyButton does.
TextLabel& AddLabel(const std::string& name, const std::string& text, Vector2 at, float size, Transform* parent) {
  GameObject& object = Place(name, at, parent);
  auto& label = object.AddComponent<TextLabel>(text);
  label.SetFontSize(size);
  label.SetSortingLayer("Default");
  label.SetSortingOrder(L::kLabelOrder);
  return label;
}

}  // namespace snail
