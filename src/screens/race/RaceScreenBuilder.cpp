// The race screen's layout.
#include "screens/race/RaceScreenBuilder.h"

#include <algorithm>
#include <string>

#include "art/race/RaceArt.h"
#include "art/sound/SoundBank.h"
#include "audio/AudioManagerLayout.h"
#include "common/LerpPosition.h"
#include "controls/BarBehaviour.h"
#include "controls/ButtonController.h"
#include "controls/ButtonPulseReceiver.h"
#include "controls/PieChartMeshController.h"
#include "controls/WheelController.h"
#include "lane/SnailAnimController.h"
#include "lane/SnailController.h"
#include "online/OnlineHighscoreManager.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/input/LaneKeys.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "race/ActionSounds.h"
#include "race/Breathe.h"
#include "race/CamController.h"
#include "race/FinishLine.h"
#include "race/FlowerBorder.h"
#include "race/FlowerController.h"
#include "race/InterfaceTouches.h"
#include "race/Jitterer.h"
#include "race/PlayerSlot.h"
#include "race/RaceProgress.h"
#include "race/gameManager.h"
#include "screens/kit/CloudDrift.h"
#include "screens/kit/LayoutKit.h"
#include "screens/race/ControlPlacer.h"
#include "screens/race/RaceHazards.h"
#include "screens/race/RoomRacePart.h"

namespace snail {

namespace L = RaceLayout;

namespace {

// What the builder keeps of one lane until every object exists and the references can be set.
struct BuiltLane {
  // The pointers don't own anything: each component belongs to its game object, and this struct is
  // a short-lived list of handles for the wiring at the end of BuildRaceScreen. BuildLane fills it
  // by position, so the slot must stay the first field.
  PlayerSlot* slot;
  SnailController* snail;
  BarBehaviour* bar;
  ButtonController* button;
  WheelController* wheel;
};

// Builds one snail under its slot: the body with its physics first, then antenna, helmet, shield
// and speeder as children, so that they move and scale with the body. The references between them
// are set last, when every part exists. The returned controller is what the bar, the cameras and
// the slot use to reach the snail.
SnailController& BuildSnail(Transform& slot, int lane) {
  GameObject& snail = CreateGameObject("Snail", &slot);
  snail.SetTag("Player");
  // Shifts every part of lane 1's snail by 10: lane 0 uses orders 9 to 14 and lane 1 uses 19 to
  // 24. The step must stay larger than the spread of kSnailOrders (5), or the parts of two
  // overlapping snails would interleave.
  const int laneOrder = lane * L::kSnailOrderPerLane;
  Clip& body = AddClip(snail, RaceArt::SnailBody(), "Default", L::kSnailOrders.body + laneOrder);
  body.SetSequence("idle");
  auto& rigid = snail.AddComponent<Rigidbody2D>();
  rigid.SetMass(L::kSnailMass);
  rigid.SetDrag(L::kSnailDrag);
  // Physics can move the snail along x only. With y and rotation frozen, no push or collision can
  // lift it out of its lane or tip it over.
  rigid.SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
  snail.transform().SetLocalScale({L::kSnailScale, L::kSnailScale, 1});
  // The radius is in the snail's own units: 55 at a scale of 0.9 gives about 49.5 in the world.
  // BuildProgressStrip does the same product for the finish, so radius and scale have to be
  // changed with that in mind.
  snail.AddComponent<CircleCollider2D>(L::kSnailColliderRadius);
  auto& controller = snail.AddComponent<SnailController>();
  auto& anim = snail.AddComponent<SnailAnimController>();
  snail.AddComponent<ButtonPulseReceiver>();

  GameObject& antenna = CreateGameObject("Antenna", &snail.transform());
  Clip& antennaClip = AddClip(antenna, RaceArt::SnailAntenna(), "Default", L::kSnailOrders.antenna + laneOrder);
  GameObject& helmet = CreateGameObject("Helmet", &snail.transform());
  Clip& helmetClip = AddClip(helmet, RaceArt::SnailHelmet(), "Default", L::kSnailOrders.helmet + laneOrder);
  // Both overlays start in the same sequence as the body, so the three clips that
  // SnailAnimController holds begin in the same state.
  for (Clip* clip : {&antennaClip, &helmetClip}) clip->SetSequence("idle");

  GameObject& shield = CreateGameObject("Shield", &snail.transform());
  shield.transform().SetLocalPosition({0, 0, 0});
  AddClip(shield, RaceArt::Shield(), "Default", L::kSnailOrders.shield + laneOrder).Play();
  GameObject& speeder = CreateGameObject("Speeder", &snail.transform());
  // Behind the shell and a little low: 0.6 of the picture's width to the left of the middle and
  // 0.15 of its height down, in the snail's units, so the flames trail a snail that runs to the
  // right.
  speeder.transform().SetLocalPosition({-RaceArt::kSnailWidth * 0.6f, -RaceArt::kSnailHeight * 0.15f, 0});
  AddClip(speeder, RaceArt::Speeder(), "Default", L::kSnailOrders.speeder + laneOrder).Play();
  speeder.AddComponent<Jitterer>().Jitter = L::kSpeederJitter;

  controller.myAntennaClip = &antennaClip;
  controller.Shield = &shield;
  controller.Speeder = &speeder;
  // The order is a contract: BuildLane takes element 2 as the slot's helmet clip. Add new clips
  // after the helmet, or change that index too.
  anim.SnailClips = {&body, &antennaClip, &helmetClip};
  return controller;
}

// Builds the ring gauge from three stacked radial images and a knob. The bar hangs under the slot
// rather than the snail, so it doesn't take on the snail's 0.9 scale; it gets a pivot object that
// does ride on the snail and marks where the gauge's centre belongs.
BarBehaviour& BuildBar(Transform& slot, SnailController& snail, const ZonePalette& palette) {
  GameObject& pivot = CreateGameObject("BarPivot", &snail.transform());
  pivot.transform().SetLocalPosition({L::kBarPivot.x, L::kBarPivot.y, 0});

  GameObject& barObject = CreateGameObject("Bar", &slot);
  auto& bar = barObject.AddComponent<BarBehaviour>();
  // Green lies under red, red under white: each shows its radial fill of the ring from the swing's
  // start, counter-clockwise as the knob turns.
  // Each zone shows from where the one over it ends (`shows`) up to its own fill.
  auto zone = [&](const char* name, Color color, RaceArt::ZoneCue cue, float shows, float fill, int order) -> Image& {
    GameObject& object = CreateGameObject(name, &barObject.transform());
    Image& image = object.AddComponent<Image>(RaceArt::BarZone(color, cue, shows, fill));
    image.SetFillMethod(Image::FillMethod::Radial);
    image.SetFillStartAngle(RaceArt::kBarStartAngle);
    image.SetFillClockwise(false);
    // The fill is a share of the full circle, not of the swing. White's 0.095 is 34.2 degrees and
    // green's 0.38 is 136.8, so white ends at 0.095 / 0.38 = 0.25 of the swing, and red at 0.228 /
    // 0.38 = 0.6.
    image.SetFillAmount(fill);
    image.SetSortingOrder(order);
    return image;
  };
  using Cue = RaceArt::ZoneCue;
  // Each call's `shows` is the fill of the zone above it: green is seen from 0.228 to 0.38, red
  // from 0.095 to 0.228, white from 0 to 0.095. Change a fill in the layout and both neighbours
  // follow, as they read the same constant.
  bar.Green = &zone("Green", palette.forward, Cue::Forward, L::kBarRedFill, L::kBarGreenFill, L::kBarOrders.green);
  bar.Red = &zone("Red", palette.back, Cue::Back, L::kBarWhiteFill, L::kBarRedFill, L::kBarOrders.red);
  bar.White = &zone("White", palette.neutral, Cue::None, 0, L::kBarWhiteFill, L::kBarOrders.white);
  GameObject& knob = CreateGameObject("Knob", &barObject.transform());
  knob.AddComponent<Image>(RaceArt::BarKnob()).SetSortingOrder(L::kBarOrders.knob);
  bar.Knob = &knob;
  bar.minRotationZ = L::kBarMinRotationZ;
  bar.speed = L::kBarSpeed;
  bar.snailPivotTransform = &pivot;
  return bar;
}

// Builds the tap button with its two resting places. The places are siblings of the button, not
// its children, so they stay put while LerpPosition slides the button between them. BuildLane
// later reads them back from that component.
ButtonController& BuildButton(Transform& slot, const L::ControlPlaces& places) {
  GameObject& down = Place("ButtonDown", places.buttonDown, &slot);
  GameObject& up = Place("ButtonUp", places.buttonUp, &slot);
  GameObject& object = CreateGameObject("Button", &slot);
  // A world position, since the slot stands at x −4500 while the controls are placed in the
  // interface camera's pixels. The button starts lowered: on a 720-pixel-high display its middle
  // is at −86.4 with a radius of 63.4, so its top edge is about 23 pixels below the view.
  object.transform().SetPosition({places.buttonDown.x, places.buttonDown.y, 0});
  object.transform().SetLocalScale({places.buttonScale, places.buttonScale, 1});
  Clip& clip = AddClip(object, RaceArt::TapButton(), "UI", L::kButtonOrder);
  clip.GotoAndStop(ButtonController::kReleasedFrame);
  // The area scales with the object: its radius is the picture's.
  auto& area = object.AddComponent<CircleCollider2D>(RaceArt::kButtonRadius);
  // A trigger only senses overlap, so the touch area never pushes a physics body about. The
  // wheel's area is set up the same way.
  area.SetTrigger(true);
  auto& lerp = object.AddComponent<LerpPosition>();
  lerp.OrigPosition = &down;
  lerp.TargetPosition = &up;
  return object.AddComponent<ButtonController>();
}

// Builds the wheel in layers: plate, pie, symbols, dial. It slides like the button, from a place
// outside the view to one inside, and everything on it is a child of the sliding object.
WheelController& BuildWheel(Transform& slot, const L::ControlPlaces& places, const ZonePalette& palette) {
  GameObject& out = Place("WheelOut", places.wheelOut, &slot);
  GameObject& in = Place("WheelIn", places.wheelIn, &slot);
  GameObject& object = CreateGameObject("Wheel", &slot);
  // Starts out of view: lane 0's middle is at x −260 and its touch radius is 130, so its nearest
  // point is still 130 pixels outside the left edge. Lane 1 mirrors this past the right edge.
  object.transform().SetPosition({places.wheelOut.x, places.wheelOut.y, 0});
  AddSprite(object, RaceArt::WheelPlate(), "UI", L::kWheelOrders.plate);
  auto& area = object.AddComponent<CircleCollider2D>(L::kWheelTouchRadius);
  area.SetTrigger(true);
  auto& lerp = object.AddComponent<LerpPosition>();
  lerp.OrigPosition = &out;
  lerp.TargetPosition = &in;
  auto& wheel = object.AddComponent<WheelController>();
  wheel.rotationSpeed = L::kWheelSpeed;

  GameObject& pie = CreateGameObject("Pie", &object.transform());
  // 112 / 0.3 is about 373, which turns the 0.3-unit pie into one of 112 pixels. The minus sign on
  // x does the mirroring, so keep it when changing the size.
  pie.transform().SetLocalScale({-L::kPieScale, L::kPieScale, 1});
  pie.AddComponent<MeshFilter>();
  std::vector<Material> materials;
  // Each table entry names a palette field, and `palette.*m.color` reads that field from the
  // palette in use, so a colour-blind palette needs no second table. The list keeps the table's
  // order and its repeated red: a material's position counts, not its name.
  for (const L::PieMaterial& m : L::kPieMaterials) materials.push_back({m.name, palette.*m.color});
  auto& renderer = pie.AddComponent<MeshRenderer>(std::move(materials));
  renderer.SetSortingLayer("UI");
  renderer.SetSortingOrder(L::kWheelOrders.pie);
  auto& slices = pie.AddComponent<PieChartMeshController>();
  // The slices' symbols, copied onto the wheel where each forward and back slice lies.
  auto cue = [&](const char* name, RaceArt::ZoneCue kind) -> GameObject* {
    // The marks hang under the wheel and not under the pie, whose mirrored scale of about 373
    // would flip and enlarge them. CueRadius is therefore in the wheel's own pixels.
    GameObject& mark = CreateTemplate(name, &object.transform());
    AddSprite(mark, RaceArt::ZoneCueMark(kind), "UI", L::kWheelOrders.cue);
    return &mark;
  };
  slices.ForwardCue = cue("ForwardCue", RaceArt::ZoneCue::Forward);
  slices.BackCue = cue("BackCue", RaceArt::ZoneCue::Back);
  slices.CueRadius = L::kPieCueRadius;

  GameObject& dial = CreateGameObject("Dial", &object.transform());
  AddSprite(dial, RaceArt::WheelDial(), "UI", L::kWheelOrders.dial);
  wheel.dial = &dial;
  return wheel;
}

// Lane 1's labels are right-aligned because their places are mirrored from the right edge: on a
// 1280-pixel-wide display x 30 becomes 1250, and the text has to grow inwards from there to stay
// in view.
TextLabel& BuildLabel(const char* name, Transform& slot, Vector2 at, float size, int lane) {
  GameObject& object = Place(name, at, &slot);
  auto& label = object.AddComponent<TextLabel>();
  label.SetSortingLayer("UI");
  label.SetFontSize(size);
  label.SetAlignment(lane == 0 ? TextLabel::Alignment::Left : TextLabel::Alignment::Right);
  return label;
}

// Builds one lane complete in itself: slot, snail, bar, button, wheel, labels and the placer, then
// the links between them. What belongs to the whole screen, such as the cameras, doesn't exist
// yet; BuildRaceScreen sets it afterwards through the returned handles.
BuiltLane BuildLane(Transform& controller, int lane) {
  GameObject& slotObject = CreateGameObject("Slot" + std::to_string(lane), &controller);
  slotObject.transform().SetPosition({L::kSlotX, L::kLaneY[lane], 0});
  auto& slot = slotObject.AddComponent<PlayerSlot>();
  BuiltLane built{&slot, nullptr, nullptr, nullptr, nullptr};
  built.snail = &BuildSnail(slotObject.transform(), lane);
  // Looked up once and passed to both the bar and the wheel, so the same zone has the same colour
  // on each.
  const ZonePalette& palette = ZoneColors::For(PrefsManager::GetColorBlindPalette());
  built.bar = &BuildBar(slotObject.transform(), *built.snail, palette);
  // Placed for the display as it is when the race starts; ControlPlacer follows it after.
  const Display& display = Display::Current();
  // On 1280 × 720, lane 0's raised button is at (108, 72) and its name at (30, 680); lane 1 gets x
  // 1172 and 1250 with the same heights. The casts are needed because braces don't allow a
  // narrowing from whole numbers to float.
  const L::ControlPlaces places =
      L::PlacesFor(lane, {static_cast<float>(display.width()), static_cast<float>(display.height())});
  built.button = &BuildButton(slotObject.transform(), places);
  built.wheel = &BuildWheel(slotObject.transform(), places, palette);
  slot.mySnailText = &BuildLabel("Name", slotObject.transform(), places.name, L::kNameFontSize, lane);
  slot.MyScoreText = &BuildLabel("Score", slotObject.transform(), places.score, L::kScoreFontSize, lane);
  slot.SecondaryScoreText = &BuildLabel("Added", slotObject.transform(), places.added, L::kScoreFontSize, lane);
  auto& placer = slotObject.AddComponent<ControlPlacer>();
  placer.lane = lane;
  // BuildButton returns the ButtonController alone, so the two places are fetched from the
  // LerpPosition beside it. The result is used without a null test: BuildButton and BuildWheel
  // must go on adding that component.
  const LerpPosition& buttonSlide = *built.button->GetComponent<LerpPosition>();
  placer.button = &built.button->gameObject();
  placer.buttonDown = buttonSlide.OrigPosition;
  placer.buttonUp = buttonSlide.TargetPosition;
  const LerpPosition& wheelSlide = *built.wheel->GetComponent<LerpPosition>();
  placer.wheel = &built.wheel->gameObject();
  placer.wheelOut = wheelSlide.OrigPosition;
  placer.wheelIn = wheelSlide.TargetPosition;
  placer.name = &slot.mySnailText->gameObject();
  placer.score = &slot.MyScoreText->gameObject();
  placer.added = &slot.SecondaryScoreText->gameObject();

  slot.MyBar = built.bar;
  slot.myWheel = built.wheel;
  slot.MyButtonController = built.button;
  // Element 2 is the helmet, by the order in which BuildSnail fills SnailClips.
  slot.HelmetClip = built.snail->GetComponentInChildren<SnailAnimController>(true)->SnailClips[2];
  // The computer player plugs in here: an AIController on slot 1 (slot.ComputerPlayer).
  built.bar->MyPlayerSlot = &slot;
  // The links run both ways: the slot knows its controls, and each control knows the slot it acts
  // for. A new control on a lane needs both.
  built.button->MyPlayerSlot = &slot;
  slotObject.AddComponent<ActionSounds>().MyPlayerSlot = &slot;
  built.wheel->MyPlayerSlot = &slot;
  return built;
}

// Sets up the two users of flowers, the scatter and the border, with one shared set of flower
// templates. The templates hang under the scatter object, while the bed is a separate, empty
// parent handed to FlowerController.
void BuildFlowers(GameObject* field, GameObject* finish) {
  GameObject& bed = CreateGameObject("FlowerBed");
  GameObject& scatter = CreateGameObject("Flowers");
  scatter.transform().SetPosition({0, L::kFlowerLineY, 0});
  auto& flowers = scatter.AddComponent<FlowerController>();
  flowers.flowerParentInHierarchy = &bed;
  flowers.Field = field;
  for (int kind = 0; kind < RaceArt::kFlowerKinds; ++kind) {
    GameObject& flower = CreateTemplate("Flower" + std::to_string(kind), &scatter.transform());
    flower.transform().SetLocalScale({L::kFlowerScale, L::kFlowerScale, 1});
    flower.AddComponent<Sprite>(RaceArt::Flower(kind)).SetSortingLayer("Foreground");
    flower.AddComponent<Breathe>();  // every idle thing breathes
    flowers.Flower.emplace_back(&flower);
  }
  GameObject& border = CreateGameObject("FlowerBorder");
  auto& edges = border.AddComponent<FlowerBorder>();
  // Copies the list, so this has to come after the loop has filled it; a kind added later would be
  // missing from the border.
  edges.Flower = flowers.Flower;
  // The object is handed over rather than its x, because the finish line still stands at x 0 here
  // and is moved when the controller sets the field's length. PastFinish is a distance beyond it.
  edges.FinishLineObject = finish;
  edges.From = L::kFlowerBorderFrom;
  edges.PastFinish = L::kFlowerBorderPastFinish;
  edges.Spacing = L::kFlowerBorderSpacing;
  edges.UpperY = L::kFlowerBorderUpperY;
  edges.LowerY = L::kFlowerBorderLowerY;
}

// Clouds ride on the camera rig, so they stay in the sky whatever part of the field is in view, and
// drift on their own: each loops from its place out past one side, back in from the other.
void BuildClouds(Transform& rig) {
  int index = 0;
  for (const L::CloudPlace& place : L::kClouds) {
    GameObject& cloud = CreateGameObject("Cloud" + std::to_string(index++), &rig);
    cloud.transform().SetLocalPosition({place.at.x, place.at.y, 0});
    cloud.transform().SetLocalScale({place.scale, place.scale, 1});
    AddSprite(cloud, RaceArt::Cloud(), "Background", L::kSceneryOrders.clouds);
    // The drift gets the same place as the cloud's local position above, so the loop starts where
    // the cloud stands. The crossing times differ (95 to 140 seconds), which keeps the clouds from
    // moving in step.
    cloud.AddComponent<Animator>(CloudDrift(place.at, L::kCloudDriftReach, place.crossingSeconds));
  }
}

// The strip at the top that shows each snail's way to the finish; lane 0's marker runs above.
void BuildProgressStrip(const BuiltLane (&lanes)[2], GameObject& finish) {
  GameObject& strip = CreateGameObject("ProgressStrip");
  auto& progress = strip.AddComponent<RaceProgress>();
  auto uiSprite = [&](const char* name, PicturePtr picture, int order) -> Sprite& {
    return AddSprite(CreateGameObject(name, &strip.transform()), std::move(picture), "UI", order);
  };
  progress.Track = &uiSprite("ProgressTrack", RaceArt::ProgressTrack(), L::kProgressOrders.track);
  progress.Flag = &uiSprite("ProgressFlag", RaceArt::ProgressFlag(), L::kProgressOrders.flag);
  for (int lane = 0; lane < 2; ++lane) {
    Sprite& marker =
        uiSprite(lane == 0 ? "ProgressMarker0" : "ProgressMarker1", RaceArt::Dot(), L::kProgressOrders.marker);
    marker.transform().SetLocalScale({L::kProgressMarkerScale, L::kProgressMarkerScale, 1});
    // Marker and slot share the lane's index; that pairing is what ties a marker to its snail.
    progress.Markers[static_cast<std::size_t>(lane)] = &marker;
    progress.Slots[static_cast<std::size_t>(lane)] = lanes[lane].slot;
  }
  progress.FinishLineObject = &finish;
  // How far a snail's middle is from the line's middle when the two first touch: half the line's
  // width plus the snail's scaled radius, 60 / 2 + 55 × 0.9 = 79.5 units.
  progress.FinishReach = L::kFinishLineSize.x / 2 + L::kSnailColliderRadius * L::kSnailScale;
  progress.TrackLength = RaceArt::kProgressTrackSize.x;
  progress.GrooveOffset = RaceArt::kProgressGrooveOffset;
  progress.TopOffset = L::kProgressTop;
  progress.LengthOfView = L::kProgressLengthOfView;
  // 170 + 130 + 20 = 320 pixels on each side: the wheel's middle, its touch radius and a gap of
  // 20.
  progress.SideClearance = L::kProgressSideClearance;
  progress.EndInset = L::kProgressEndInset;
}

}  // namespace

// Builds the screen in an order that matters: the random seed, the long-lived services, the
// controller with its lanes, the finish and scenery, then the cameras. The references across these
// groups are set once all of them exist, and the hazards, the progress strip and the room race
// come last because they take finished objects.
void BuildRaceScreen() {
  // Against a friend's phone, before anything draws a random number.
  SeedRoomRace();
  // The long-lived audio manager: this one is kept when the race is the first screen, and removes
  // itself when one came along from an earlier screen. It wakes before the controller, which
  // starts the race's music.
  CreateAudioManager(SoundBank::Sounds());
  // The long-lived score server client, kept or removed the same way; the race uploads through it.
  CreateGameObject("OnlineHighscoreManager").AddComponent<OnlineHighscoreManager>();
  // Both slots become children of this object. The lanes are built inside a braced list, which the
  // language evaluates from left to right, so slot 0 is certain to be created first; arguments of
  // an ordinary function call would give no such promise.
  GameObject& controllerObject = CreateGameObject("GameManager");
  auto& controller = controllerObject.AddComponent<gameManager>();
  // Slot 0 first: the controller reads its slots in child order.
  BuiltLane lanes[2] = {BuildLane(controllerObject.transform(), 0), BuildLane(controllerObject.transform(), 1)};

  GameObject& finish = CreateGameObject("FinishLine");
  finish.transform().SetPosition({0, L::kFinishLineY, 0});
  finish.AddComponent<Sprite>(RaceArt::FinishLine()).SetSortingOrder(L::kFinishLineOrder);
  // 640 tall around y 0, the area reaches 320 up and down, well past both snails, whose outer
  // edges are at about ±200. As a trigger it notices a snail without stopping it.
  auto& finishArea = finish.AddComponent<BoxCollider2D>(L::kFinishLineSize);
  finishArea.SetTrigger(true);
  auto& finishLine = finish.AddComponent<FinishLine>();

  // Behind the field, back to front: the grass, the hills, the sandy strip; the upper flowers come
  // next and the sky above the hills' crest covers those beyond it; the clouds in front of the sky.
  auto scenery = [](const char* name, PicturePtr picture, Vector3 at, Vector3 scale, int order) -> GameObject& {
    GameObject& object = CreateGameObject(name);
    object.transform().SetPosition(at);
    object.transform().SetLocalScale(scale);
    AddSprite(object, std::move(picture), "Background", order);
    return object;
  };
  scenery("Meadow", RaceArt::Meadow(), {L::kMeadowX, 0, 0}, {L::kMeadowScale.x, L::kMeadowScale.y, 1},
          L::kSceneryOrders.meadow);
  scenery("Hills", RaceArt::Hills(), {L::kMeadowX, L::kHillsY, 0}, {L::kHillsScaleX, 1, 1}, L::kSceneryOrders.hills);
  constexpr float kPathBehindWidth = L::kPathBehindTo - L::kPathBehindFrom;
  // From −30000 to 2000 is 32000 units, centred at −14000; at 200 units per unit of scale that
  // makes a scale of 160. It lies one order under the field (−11 against −10), so the field covers
  // it where they overlap.
  scenery("PathBehindStart", RaceArt::Field(), {(L::kPathBehindFrom + L::kPathBehindTo) / 2, 0, 0},
          {kPathBehindWidth / RaceArt::kFieldUnitWidth, L::kFieldScaleY, 1}, L::kSceneryOrders.pathBehind);
  // The one piece of scenery that is kept: FlowerController and the race's controller both refer
  // to it.
  GameObject& field = scenery("Field", RaceArt::Field(), {L::kFieldX, 0, 0}, {L::kFieldScaleX, L::kFieldScaleY, 1},
                              L::kSceneryOrders.field);
  // Same place and same stretch as the hills, so that the sky's lower edge stays on their crest.
  // Move or scale the two together.
  scenery("Sky", RaceArt::Sky(), {L::kMeadowX, L::kHillsY, 0}, {L::kHillsScaleX, 1, 1}, L::kSceneryOrders.sky);

  BuildFlowers(&field, &finish);

  GameObject& rig = CreateGameObject("CameraRig");
  // The rig starts level with the slots, and the camera's own positions are relative to it: the
  // opening runs from local x 3000 (world −1500) back to 0 (world −4500). Since the move is local,
  // it adds to whatever the rig does meanwhile.
  rig.transform().SetPosition({L::kSlotX, 0, 0});
  auto& cam = rig.AddComponent<CamController>();
  cam.m_MinSize = L::kCameraMinSize;
  cam.m_ScreenEdgeBuffer = L::kCameraEdgeBuffer;
  cam.m_Targets = {&lanes[0].snail->gameObject(), &lanes[1].snail->gameObject()};
  GameObject& mainCameraObject = CreateGameObject("MainCamera", &rig.transform());
  mainCameraObject.SetTag(Camera::kMainCameraTag);
  mainCameraObject.transform().SetLocalPosition(L::kOpeningFrom);
  auto& mainCamera = mainCameraObject.AddComponent<Camera>();
  // Position and size start at the opening's first key, so the view doesn't jump when the
  // animation takes over.
  mainCamera.SetOrthographicSize(L::kOpeningFromSize);
  // Leaves out the "UI" layer. The lane controls stand in the same world at their pixel
  // coordinates, about 0 to 1280, which the race camera passes on its way down the field; it would
  // draw them among the scenery.
  mainCamera.SetDrawnLayers(SortingLayers::MaskOf({"Background", "Default", "Foreground"}));
  auto opening = std::make_shared<KeyframeClip>();
  opening->name = "RaceOpening";
  opening->length = L::kOpeningSeconds;
  // Two keys, at 0 and 2.5 seconds, for place and size alike, so both arrive together. The size is
  // half the view's height: 1100 to 500 narrows the view from 2200 units to 1000.
  opening->localPosition = {{0, L::kOpeningFrom}, {L::kOpeningSeconds, L::kOpeningTo}};
  opening->orthographicSize = {{0, L::kOpeningFromSize}, {L::kOpeningSeconds, L::kOpeningToSize}};
  mainCameraObject.AddComponent<Animator>(opening);
  // The victory shot switches the filters on; they are off while the race runs.
  AddVictoryFilters(mainCameraObject, L::kVictoryGreyscale, L::kVictoryBloomThreshold, L::kVictoryLensFlareThreshold);
  BuildClouds(rig.transform());

  Camera& interfaceCamera = AddInterfaceCamera(L::kCameraZ);
  interfaceCamera.gameObject().AddComponent<InterfaceTouches>();

  GameObject& dot = CreateTemplate("Point");
  dot.AddComponent<Sprite>(RaceArt::Dot()).SetSortingLayer("Foreground");

  controller.camController = &cam;
  controller.finishLine = &finishLine;
  // In lane order, as with the slots: index 0 is lane 0's wheel.
  controller.Wheels = {lanes[0].wheel, lanes[1].wheel};
  controller.PointTemplate = &dot;
  controller.Field = &field;
  controller.FinishLineObject = &finish;
  for (int i = 0; i < 2; ++i) {
    // Two people on one desktop keyboard press the lanes' buttons with their lane keys; the buttons
    // are interface objects, placed in the interface camera's pixels.
    LaneKeys::Current().SetButton(i, lanes[i].button->gameObject(), &interfaceCamera);
  }
  // The bar takes both cameras because its pivot rides on a snail in the race's world; the button
  // and the wheel are placed in interface pixels and get the interface camera alone.
  for (BuiltLane& lane : lanes) {
    lane.bar->UICam = &interfaceCamera;
    lane.bar->RaceCam = &mainCamera;
    lane.button->MyCamera = &interfaceCamera;
    lane.wheel->MyCamera = &interfaceCamera;
  }
  AddHazardsToRace(controller, {lanes[0].slot, lanes[1].slot}, finish);
  BuildProgressStrip(lanes, finish);
  AddRoomRaceToRace(controller, finishLine);
}

// Makes the stored data fit for a race that skipped the menus: load, top up the profiles, repair
// the selection, then set the number of people. Each step relies on the one before it.
void PrepareRaceFromCommandLine(int players) {
  // Anything outside the range is pulled in: 0 becomes 1 and 5 becomes 2. The loop below depends
  // on this, since kMadeProfileColors has two entries and the profile count indexes it.
  players = std::clamp(players, 1, 2);
  PrefsManager::LoadUserData();
  PrefsManager::LoadSelectedProfiles();
  while (PrefsManager::playerProfileList.Count() < players)
    PrefsManager::NewPlayerProfile("", L::kMadeProfileColors[PrefsManager::playerProfileList.Count()]);
  // At least 1 after the loop, so count − 1 below is a valid index.
  const std::int32_t count = PrefsManager::playerProfileList.Count();
  auto& selected = PrefsManager::SelectedProfile;
  // Both sides are repaired, even for one person. An index out of range becomes the side's own
  // number, capped at the last profile: with a single profile, side 1 gets min(1, 0) = 0. A valid
  // choice is kept.
  for (std::size_t side = 0; side < selected.size(); ++side)
    if (selected[side] < 0 || selected[side] >= count)
      selected[side] = std::min<std::int32_t>(static_cast<std::int32_t>(side), count - 1);
  // Two people need different profiles: a shared 0 becomes 0 and 1, a shared 3 becomes 3 and 0.
  // Index 1 exists here, because the loop made sure of two profiles. One person may leave both
  // sides equal.
  if (players == 2 && selected[0] == selected[1]) selected[1] = selected[0] == 0 ? 1 : 0;
  PrefsManager::NumberOfPlayers = players;
  Log::Info("Race from the command line: " + std::to_string(players) + (players == 1 ? " person" : " people"));
}

}  // namespace snail
