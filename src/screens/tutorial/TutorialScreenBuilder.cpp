// The tutorial screen's layout.
#include "screens/tutorial/TutorialScreenBuilder.h"

#include <string>

#include "art/hazards/HazardArt.h"
#include "art/race/RaceArt.h"
#include "art/sound/SoundBank.h"
#include "art/tutorial/TutorialFilm.h"
#include "audio/AudioManagerLayout.h"
#include "common/LerpPosition.h"
#include "common/RaceColors.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "race/Breathe.h"
#include "screens/kit/LayoutKit.h"
#include "screens/widgets/KeepViewWidth.h"
#include "tutorial/AnimManager.h"
#include "tutorial/TouchInfoForTutorial.h"
#include "tutorial/TutorialButtonController.h"
#include "tutorial/TutorialButtonPulseReceiver.h"
#include "tutorial/TutorialCamController.h"
#include "tutorial/TutorialFeedback.h"
#include "tutorial/TutorialFilmPlayer.h"
#include "tutorial/TutorialGuide.h"

namespace snail {

namespace L = TutorialLayout;
namespace F = TutorialFilm;

namespace {

// The race's colour bar zones: white to a quarter of the swing, red to 0.6, green to the end.
constexpr float kBarWhiteFill = 0.095f;
// Fills are shares of a full ring, all measured from the bar's start angle. The whole swing is
// 0.38 of the ring, so a quarter of it is 0.095 and 0.6 of it is 0.228; a new swing means working
// out all three again.
constexpr float kBarRedFill = 0.228f;
constexpr float kBarGreenFill = 0.38f;
constexpr Color kZoneRed{0.93f, 0.25f, 0.25f, 1};
constexpr Color kZoneGreen{0.36f, 0.78f, 0.27f, 1};

// The ground and sky pictures are single sprites centred on the field and stretched to cover it,
// so they follow when the field's ends are moved. Clouds have fixed places of their own.
void BuildScenery() {
  const float middle = (L::kFieldFromX + L::kFieldToX) / 2;
  auto scenery = [](const char* name, PicturePtr picture, Vector2 at, Vector2 scale, int order) {
    GameObject& object = Place(name, at);
    object.transform().SetLocalScale({scale.x, scale.y, 1});
    AddSprite(object, std::move(picture), "Background", order);
  };
  const auto& o = L::kWorldOrders;
  scenery("Meadow", RaceArt::Meadow(), {middle, 0}, L::kMeadowScale, o.meadow);
  scenery("Hills", RaceArt::Hills(), {middle, L::kHillsY}, {L::kHillsScaleX, 1}, o.hills);
  // The scale is the wanted width over the picture's own width, so the sand spans exactly from
  // -1500 to 4600, 6100 units.
  scenery("Field", RaceArt::Field(), {middle, 0},
          {(L::kFieldToX - L::kFieldFromX) / RaceArt::kFieldUnitWidth, L::kFieldScaleY}, o.field);
  scenery("Sky", RaceArt::Sky(), {middle, L::kHillsY}, {L::kHillsScaleX, 1}, o.sky);
  int index = 0;
  for (const L::CloudPlace& cloud : L::kClouds)
    scenery(("Cloud" + std::to_string(index++)).c_str(), RaceArt::Cloud(), cloud.at, {cloud.scale, cloud.scale},
            o.clouds);
  // Flowers along both edges of the sand, every kind in turn; each breathes.
  index = 0;
  // The spacing of 380 gives 17 columns, the last at 4580, and so 34 flowers, two to a column.
  for (float x = L::kFieldFromX; x < L::kFieldToX; x += L::kFlowerSpacing) {
    for (float y : {L::kFlowerUpperY, L::kFlowerLowerY}) {
      // The lower row is shifted by half a spacing, 190 units, so the two edges don't line up. The
      // sign of y tells the rows apart, so the upper one must stay above zero and the lower one
      // below it.
      GameObject& flower = Place("Flower" + std::to_string(index), {x + (y > 0 ? 0 : L::kFlowerSpacing / 2), y});
      flower.transform().SetLocalScale({L::kFlowerScale, L::kFlowerScale, 1});
      AddSprite(flower, RaceArt::Flower(index % RaceArt::kFlowerKinds), "Foreground", 0);
      flower.AddComponent<Breathe>();
      ++index;
    }
  }
}

// One snail with its body, antennae and helmet, all playing the snail clip's timeline.
GameObject& BuildSnail(const char* name, int lane, Color helmet, std::vector<Ref<Clip>>& clips) {
  // The snail starts where the film has it on frame 1, so the first picture already matches the
  // film.
  GameObject& snail = Place(name, {F::PoseAt(1).snailX, F::kLaneY[lane]});
  snail.transform().SetLocalScale({L::kSnailScale, L::kSnailScale, 1});
  // Lanes are ten orders apart, which leaves room for the three parts: lane 0 uses 10 to 12 and
  // lane 1 uses 20 to 22, so the nearer parts of one snail don't mix with the other's.
  const int order = L::kWorldOrders.snail + lane * 10;
  clips.emplace_back(&AddClip(snail, RaceArt::SnailBody(), "Default", order));
  // Antennae and helmet are children of the body's object, so they take on its place and scale;
  // only their clips have to be kept in step, which is why all three go into the list.
  GameObject& antenna = CreateGameObject("Antenna", &snail.transform());
  clips.emplace_back(&AddClip(antenna, RaceArt::SnailAntenna(), "Default", order + 1));
  GameObject& hat = CreateGameObject("Helmet", &snail.transform());
  Clip& helmetClip = AddClip(hat, RaceArt::SnailHelmet(), "Default", order + 2);
  // Only the helmet is tinted; the body and antennae keep their drawn colours.
  helmetClip.SetColor(helmet);
  clips.emplace_back(&helmetClip);
  return snail;
}

// The index picks the token's place in the film and its name, while the kind picks only the icon.
// The two halves carry the colours of the two sides, the player's and the computer's.
GameObject& BuildBonus(int index, int kind) {
  GameObject& bonus = Place("Bonus" + std::to_string(index), F::kBonusAt[index]);
  const Color sides[2] = {SnailColor::GetColor(L::kPlayerColor), RaceColors::ComputerDark()};
  for (int side = 0; side < 2; ++side) {
    GameObject& half = CreateGameObject(side == 0 ? "HalfLeft" : "HalfRight", &bonus.transform());
    AddClip(half, HazardArt::BonusHalf(side), "Foreground", L::kWorldOrders.bonus).SetColor(sides[side]);
  }
  // The halves share order 40, the rim covers their edges at 41 and the icon lies on top at 42,
  // still under the falcon's 50.
  GameObject& rim = CreateGameObject("Rim", &bonus.transform());
  AddClip(rim, HazardArt::BonusRim(), "Foreground", L::kWorldOrders.bonus + 1);
  GameObject& icon = CreateGameObject("Icon", &bonus.transform());
  AddClip(icon, HazardArt::BonusIcon(kind), "Foreground", L::kWorldOrders.bonus + 2);
  // The touch area: a little larger than the token, so a finger on its rim counts.
  std::vector<Vector2> area;
  constexpr int kCorners = 12;
  // Twelve corners, 30 degrees apart, at 1.4 times the token's radius. The straight sides come
  // closest at their middles, about 1.35 times the radius, so the whole token stays inside the
  // area.
  for (int k = 0; k < kCorners; ++k) {
    const float a = 6.2831853f * static_cast<float>(k) / kCorners;
    area.push_back(Vector2{std::cos(a), std::sin(a)} * (HazardArt::kBonusRadius * 1.4f));
  }
  bonus.AddComponent<PolygonCollider2D>(std::move(area)).SetTrigger(true);
  bonus.AddComponent<TouchInfoForTutorial>();
  // Built hidden, with its parts and touch area ready for when the film brings it in.
  bonus.SetActive(false);
  return bonus;
}

// The race's colour bar over the player's snail: zones of a ring and the knob that turns over them.
GameObject& BuildBar(GameObject*& knobOut, Image*& missFlashOut) {
  // The object returned is the parent of zones, flash and knob, so switching it off hides the
  // whole gauge. The knob and the flash are also handed out because other components are wired to
  // them directly.
  GameObject& bar = CreateGameObject("Bar");
  auto zone = [&](const char* name, Color color, float fill, RaceArt::ZoneCue cue = RaceArt::ZoneCue::None,
                  float shows = 0) {
    GameObject& object = CreateGameObject(name, &bar.transform());
    // The shows value is where the visible part of a zone begins, the end of the shorter zone
    // lying over it: 0.228 for green and 0.095 for red.
    Image& image = object.AddComponent<Image>(RaceArt::BarZone(color, cue, shows, fill));
    // All zones fill from the same angle in the same direction, so they overlap instead of
    // following one another.
    image.SetFillMethod(Image::FillMethod::Radial);
    image.SetFillStartAngle(RaceArt::kBarStartAngle);
    image.SetFillClockwise(false);
    image.SetFillAmount(fill);
    image.SetSortingOrder(L::kInterfaceOrders.bar);
  };
  // Longest first: green reaches 0.38, red covers it up to 0.228 and white covers red up to 0.095.
  // All have the same sorting order, so keep these calls in this order.
  zone("Green", kZoneGreen, kBarGreenFill, RaceArt::ZoneCue::Forward, kBarRedFill);
  zone("Red", kZoneRed, kBarRedFill, RaceArt::ZoneCue::Back, kBarWhiteFill);
  zone("White", Color::White(), kBarWhiteFill);
  // A miss flashes the whole gauge red (shown by the tutorial's feedback).
  GameObject& flash = CreateGameObject("MissFlash", &bar.transform());
  // The flash repeats the zones' start angle, direction and longest fill to cover exactly the same
  // arc; change them in both places.
  Image& flashImage = flash.AddComponent<Image>(RaceArt::BarZone(L::kMissFlashColor));
  flashImage.SetFillMethod(Image::FillMethod::Radial);
  flashImage.SetFillStartAngle(RaceArt::kBarStartAngle);
  flashImage.SetFillClockwise(false);
  flashImage.SetFillAmount(kBarGreenFill);
  flashImage.SetSortingOrder(L::kInterfaceOrders.bar);
  missFlashOut = &flashImage;
  GameObject& knob = CreateGameObject("Knob", &bar.transform());
  // One order above the zones, so the knob stays visible over them and over the flash.
  knob.AddComponent<Image>(RaceArt::BarKnob()).SetSortingOrder(L::kInterfaceOrders.bar + 1);
  knobOut = &knob;
  // The bar starts hidden, and its children with it.
  bar.SetActive(false);
  return bar;
}

}  // namespace

void BuildTutorialScreen() {
  // The long-lived audio manager: kept when the tutorial is the first screen, else it removes itself.
  CreateAudioManager(SoundBank::Sounds());
  // The size is read once, here. Interface objects measured from the top edge or the middle use
  // it, while the world's objects don't depend on it.
  const Display& display = Display::Current();
  const Vector2 size{static_cast<float>(display.width()), static_cast<float>(display.height())};
  const auto& o = L::kWorldOrders;

  BuildScenery();
  GameObject& finish = Place("FinishLine", {F::kFinishLineX, 0});
  AddSprite(finish, RaceArt::FinishLine(), "Default", o.finishLine);

  // Index 0 is the player's snail in the upper list position and lane 0, index 1 the opponent in
  // lane 1; the film player is given its snails in the same order.
  std::array<std::vector<Ref<Clip>>, 2> snailClips;
  GameObject& snail = BuildSnail("Snail", 0, SnailColor::GetColor(L::kPlayerColor), snailClips[0]);
  GameObject& opponent = BuildSnail("Opponent", 1, RaceColors::ComputerHelmet(), snailClips[1]);
  // The glow belongs to the player's lane only. Its order of 8 puts it behind the snail's 10.
  GameObject& glow = Place("ChargeGlow", {F::PoseAt(1).snailX, F::kLaneY[0]});
  AddSprite(glow, F::ChargeGlow(), "Default", o.glow);
  glow.SetActive(false);

  GameObject& barrier = Place("Barrier", {F::kBarrierX, F::kLaneY[0]});
  Clip& barrierClip = AddClip(barrier, HazardArt::Barrier(), "Foreground", o.barrier);
  // Stopping on frame 1 keeps the clip from running by itself.
  barrierClip.GotoAndStop(1);
  GameObject& falcon = Place("Falcon", {F::PoseAt(1).snailX, F::kFalconY});
  // The scale is 500 / 650, about 0.77, which fits pictures drawn for the larger view into this
  // camera's size; it has to change along with the camera size.
  falcon.transform().SetLocalScale({L::kFalconScale, L::kFalconScale, 1});
  AddClip(falcon, HazardArt::Falcon(), "Foreground", o.falcon).GotoAndStop(1);
  falcon.SetActive(false);
  // The first number is the place in the film, the second the kind of icon.
  GameObject& bonus0 = BuildBonus(0, 2);  // a speeder
  GameObject& bonus1 = BuildBonus(1, 1);  // a shield

  // The clip that keeps the film's time, with its script. It plays once: past the last loop it
  // runs on to its last frame and stays there for the ending.
  GameObject& filmObject = CreateGameObject("TutorialClip");
  Clip& film = filmObject.AddComponent<Clip>(F::Clip());
  film.SetWrapMode(Clip::WrapMode::Once);
  // The script sits on the same object as the film's clip. It is made early because the button,
  // the feedback and the guide are all given a pointer to it below.
  auto& script = filmObject.AddComponent<AnimManager>();
  script.FinishLine = &finish;

  // The main camera over the start line, with the victory shot's filters (off until the ending).
  GameObject& cameraObject = Place("MainCamera", {F::kCameraStartX, L::kCameraHeight});
  // Place takes only x and y, so the depth is set here: the camera stands at z = -10, back from
  // the pieces at depth 0.
  cameraObject.transform().SetPosition({F::kCameraStartX, L::kCameraHeight, L::kCameraZ});
  cameraObject.SetTag(Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(L::kCameraSize);
  // A 4:3 window sees the 16:9 width, with more sky and grass, rather than the snails under the button.
  cameraObject.AddComponent<KeepViewWidth>().size = L::kCameraSize;
  // The UI layer is left out, since its objects are placed in pixels and would otherwise turn up
  // among the world's pieces. A new world layer has to be added to this list to be seen.
  camera.SetDrawnLayers(SortingLayers::MaskOf({"Background", "Default", "Foreground"}));
  AddVictoryFilters(cameraObject, L::kVictoryGreyscale, L::kVictoryThreshold, L::kVictoryThreshold);
  cameraObject.AddComponent<TutorialCamController>();

  // Interface places are in pixels from the bottom-left corner, so they need a camera of their own
  // rather than the one that follows the film.
  Camera& interfaceCamera = AddInterfaceCamera(L::kCameraZ);

  // The tap button, raised in the bottom-left corner as on the race.
  GameObject& down = Place("TutorialButtonDown", L::kButtonDown);
  GameObject& up = Place("TutorialButtonUp", L::kButtonUp);
  GameObject& button = Place("TutorialButton", L::kButtonUp);
  Clip& buttonClip = AddClip(button, RaceArt::TapButton(), "UI", L::kInterfaceOrders.button);
  buttonClip.GotoAndStop(TutorialButtonController::kReleasedFrame);
  buttonClip.SetColor(SnailColor::GetColor(L::kPlayerColor));
  // At (170, 150) a radius of 120 leaves the touch circle 50 pixels from the left edge and 30 from
  // the bottom. At the lowered place its top is at -80, wholly off the display.
  button.AddComponent<CircleCollider2D>(L::kButtonTouchRadius).SetTrigger(true);
  auto& lerp = button.AddComponent<LerpPosition>();
  lerp.OrigPosition = &down;
  lerp.TargetPosition = &up;
  button.AddComponent<TutorialButtonPulseReceiver>().MyAnimManager = &script;
  // The button stands in interface pixels, so it gets the interface camera and not the world's.
  button.AddComponent<TutorialButtonController>().MyCamera = &interfaceCamera;

  // BuildBar fills both pointers, so it has to run before they are passed on to the film player
  // and the feedback below.
  GameObject* knob = nullptr;
  Image* missFlash = nullptr;
  GameObject& bar = BuildBar(knob, missFlash);

  // The guide: the caption's band and text at the top, the touch ring and the pointing hand.
  const Vector2 captionAt{size.x / 2, size.y - L::kCaptionFromTop};
  GameObject& band = Place("CaptionBand", captionAt);
  Sprite& bandSprite = AddSprite(band, F::CaptionBand(L::kCaptionBandSize), "UI", L::kInterfaceOrders.band);
  (void)bandSprite;
  GameObject& captionObject = Place("Caption", captionAt);
  auto& caption = captionObject.AddComponent<TextLabel>();
  caption.SetSortingLayer("UI");
  caption.SetSortingOrder(L::kInterfaceOrders.caption);
  caption.SetFontSize(L::kCaptionFontSize);
  caption.SetOutline(true);
  // Ring and hand start on the button. Orders 30 and 31 put both over the button's 20, with the
  // hand over the ring, and the caption's band and text stay above them all.
  GameObject& ring = Place("TouchRing", L::kButtonUp);
  AddSprite(ring, F::TouchRing(), "UI", L::kInterfaceOrders.ring);
  GameObject& hand = Place("Hand", L::kButtonUp);
  AddSprite(hand, F::Hand(), "UI", L::kInterfaceOrders.hand);
  GameObject& debugObject = Place("FrameNumber", L::kDebugTextAt);
  auto& debugText = debugObject.AddComponent<TextLabel>();
  debugText.SetSortingLayer("UI");
  debugText.SetAlignment(TextLabel::Alignment::Left);
  script.debugText = &debugText;

  // The film player joins the clip and the script on one object. It is wired here, after
  // everything it refers to has been built.
  auto& player = filmObject.AddComponent<TutorialFilmPlayer>();
  player.Film = &film;
  player.WorldCamera = &camera;
  player.InterfaceCamera = &interfaceCamera;
  player.Snails = {&snail, &opponent};
  // The lists are moved out, so snailClips must not be used after this line.
  player.SnailClips = std::move(snailClips);
  player.Bar = &bar;
  player.Knob = knob;
  player.Barrier = &barrier;
  player.Falcon = &falcon;
  player.Glow = &glow;
  player.Bonuses = {&bonus0, &bonus1};

  // The ending's word, in a band where the caption was.
  const Vector2 wellDoneAt{size.x / 2, size.y - L::kWellDoneFromTop};
  GameObject& wellDone = Place("WellDone", wellDoneAt);
  AddSprite(wellDone, F::CaptionBand(L::kWellDoneBandSize), "UI", L::kInterfaceOrders.band);
  // The text is a child of the band, so the feedback needs only the band's object to show or hide
  // both.
  GameObject& wellDoneText = Place("WellDoneText", wellDoneAt, &wellDone.transform());
  auto& wellDoneLabel = wellDoneText.AddComponent<TextLabel>();
  wellDoneLabel.SetText(TutorialFeedback::kWellDoneText);
  wellDoneLabel.SetSortingLayer("UI");
  wellDoneLabel.SetSortingOrder(L::kInterfaceOrders.caption);
  wellDoneLabel.SetFontSize(L::kWellDoneFontSize);
  wellDoneLabel.SetColor(SnailColor::GetColor(L::kWellDoneColor));
  wellDoneLabel.SetOutline(true);

  auto& feedback = filmObject.AddComponent<TutorialFeedback>();
  feedback.Script = &script;
  // The feedback and the film player share the same bar object, so a change to its active state by
  // one is seen by the other.
  feedback.Bar = &bar;
  feedback.MissFlash = missFlash;
  feedback.WellDone = &wellDone;

  auto& guide = filmObject.AddComponent<TutorialGuide>();
  guide.Script = &script;
  guide.Caption = &caption;
  guide.CaptionBand = &band;
  guide.Hand = &hand;
  guide.Ring = &ring;
  guide.Button = &button;
  guide.Bonuses = {&bonus0, &bonus1};
  // The guide gets both cameras because the things it refers to lie in two spaces: the bonuses in
  // world units, the button, hand and ring in interface pixels.
  guide.WorldCamera = &camera;
  guide.InterfaceCamera = &interfaceCamera;
}

}  // namespace snail
