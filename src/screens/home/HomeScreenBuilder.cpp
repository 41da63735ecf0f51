// The home screen's layout.
#include "screens/home/HomeScreenBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "art/race/RaceArt.h"
#include "art/screens/MenuArt.h"
#include "common/SnailColor.h"
#include "common/ZoneColors.h"
#include "online/DisplayHighScores.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Slider.h"
#include "platform/render/TextLabel.h"
#include "race/LaneMovement.h"
#include "screens/home/OpeningButtonsManager.h"
#include "screens/home/PaletteButton.h"
#include "screens/home/TrackRider.h"
#include "screens/home/buttonClickWater.h"
#include "screens/kit/LayoutKit.h"
#include "screens/kit/MenuFrame.h"
#include "screens/widgets/Bob.h"
#include "screens/widgets/ClipButton.h"
#include "screens/widgets/FitWidth.h"
#include "screens/widgets/PressedLook.h"
#include "screens/widgets/ScrollWrap.h"
#include "screens/widgets/UIButtonTouch.h"

namespace snail {

namespace L = HomeLayout;

namespace {

// A strip of repeating pieces scrolled by a LaneMovement, wide enough to cover the view after a
// jump back of one period.
LaneMovement& AddScrollingStrip(const char* name, const MenuView& view, float spacing, float y, float speedFactor,
                                const std::function<void(GameObject&, int)>& piece) {
  GameObject& strip = CreateGameObject(name);
  strip.transform().SetPosition({0, 0, 0});
  auto& body = strip.AddComponent<Rigidbody2D>();
  // Leaves the strip free to move along x alone, so its pieces keep their height and stay level.
  body.SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
  auto& lane = strip.AddComponent<LaneMovement>();
  lane.speedFactor = speedFactor;
  // The period equals the spacing, so a jump of one period puts each piece where its neighbour
  // stood.
  strip.AddComponent<ScrollWrap>().period = spacing;
  // Wide enough for the widest view (21:9), should the window widen later.
  const float reach = std::max(view.width, MenuFrameLayout::kWidestViewWidth);
  // With a reach of 1680 and a spacing of 150 this is ceil(13.2) + 1 = 15 pieces. They run from
  // -840 to 1260, so after a shift of one spacing to the left the last one is still well past the
  // right edge at 840.
  const int count = static_cast<int>(std::ceil((reach + 2 * spacing) / spacing)) + 1;
  for (int i = 0; i < count; ++i) {
    GameObject& object = CreateGameObject(std::string(name) + "Piece" + std::to_string(i), &strip.transform());
    // Set as a world position after parenting. The strip stands at the origin at this point, so
    // the piece's local position is the same.
    object.transform().SetPosition({-reach / 2 + spacing * static_cast<float>(i), y, 0});
    piece(object, i);
  }
  return lane;
}

// `picture` gives the button's picture at rest (false) and pressed (true).
void BuildVolumeButton(const char* name, int kind, PicturePtr (*picture)(bool), const MenuView& view, Vector2 anchor,
                       Vector2 offset, float sliderDirection) {
  GameObject& button = Place(name, view.At(anchor, offset));
  // Takes the same anchor and offset as the placing above. If they differed, the button would be
  // built in one spot and kept at another.
  KeepAt(button, anchor, offset);
  AddSprite(button, picture(false), "Default", L::kButtonOrder);
  button.AddComponent<CircleCollider2D>(L::kVolumeRadius).SetTrigger(true);
  // The first picture of the pair is also the one the sprite starts with, the second its pressed
  // form.
  button.AddComponent<PressedLook>().looks = {{picture(false), picture(true)}};
  // The slider beside the button, towards the middle of the view.
  GameObject& sliderObject = CreateGameObject(std::string(name) + "Slider", &button.transform());
  // The direction is 1 for the left corner and -1 for the right. The music slider's middle is 70 +
  // 130 = 200 units from the left edge; with a width of 150 it starts at 125, clear of the button,
  // which ends at 70 + 46 = 116.
  sliderObject.transform().SetLocalPosition({sliderDirection * L::kSliderGap, 0, 0});
  auto& slider = sliderObject.AddComponent<Slider>();
  slider.SetSortingLayer("Default");
  slider.SetSortingOrder(L::kButtonOrder);
  slider.SetSize(L::kSliderSize);
  button.AddComponent<UIButtonTouch>().ButtonType = kind;
}

}  // namespace

void BuildHomeScreen() {
  const MenuView view = BuildMenuFrame();

  TextLabel& title = AddLabel("Title", "SNAILRACE", view.At(L::kTitleAnchor, L::kTitleOffset), L::kTitleSize);
  KeepAt(title.gameObject(), L::kTitleAnchor, L::kTitleOffset);
  title.gameObject().AddComponent<Bob>();
  SlideIn(title.gameObject(), L::kTitleSlideFrom, L::kTitleSlideDelay);

  // --- the play buttons, gated on the tutorial ---
  GameObject& column = CreateGameObject("Buttons");
  // The column stands at y = 0, so the buttons' y constants serve directly as world heights. The
  // offset of zero from the view's middle in KeepAt gives the same height.
  column.transform().SetPosition({view.At({L::kColumnAnchorX, 0.5f}).x, 0, 0});
  KeepAt(column, {L::kColumnAnchorX, 0.5f}, {0, 0});
  // Moves the parent, so the buttons added to it below come in together. In a view 1280 wide the
  // slide starts 768 units to the left.
  SlideIn(column, {-view.width * L::kSideSlideShare, 0, 0}, L::kColumnSlideDelay);
  // Reads x back from the column, so the buttons stay centred on it, and returns the game object
  // because the gate switches whole objects.
  auto button = [&](const char* name, int number, const char* text, SnailColorType color, Vector2 size, float y) {
    return &AddCandyButton(
                {name, number, text, SnailColor::GetColor(color), size, {column.transform().position().x, y}},
                &column.transform())
                .gameObject();
  };
  auto& gate = column.AddComponent<OpeningButtonsManager>();
  // OpeningButtonsManager::Start shows either the player buttons or PLAY. They share the same
  // space: the two player buttons cover y from -22 to 202 and PLAY covers 25 to 165, so both sets
  // must not be active together.
  gate.Button1P = button("Button1P", ClipButton::kOnePlayer, "1 PLAYER", SnailColorType::Orange, L::kPlayerButtonSize,
                         L::kOnePlayerY);
  gate.Button2P = button("Button2P", ClipButton::kTwoPlayers, "2 PLAYERS", SnailColorType::Blue, L::kPlayerButtonSize,
                         L::kTwoPlayersY);
  gate.PlayButton =
      button("PlayButton", ClipButton::kTutorial, "PLAY", SnailColorType::Green, L::kPlayButtonSize, L::kPlayY);
  ClipButton& phones = AddCandyButton({"ButtonTwoPhones", ClipButton::kTwoPhones, "TWO\nPHONES",
                                       SnailColor::GetColor(SnailColorType::Green), L::kTwoPhonesSize,
                                       view.At(L::kTwoPhonesAnchor, L::kTwoPhonesOffset)});
  // Replaces the label's size with one that lets two lines fit: 2 * 40 = 80 within the button's
  // height of 116.
  phones.GetComponentInChildren<TextLabel>()->SetFontSize(L::kTwoPhonesTextSize);
  GameObject& twoPhones = phones.gameObject();
  KeepAt(twoPhones, L::kTwoPhonesAnchor, L::kTwoPhonesOffset);
  // This button is not a child of the column, so it keeps its own corner and does not slide in,
  // yet the gate still shows or hides it with the player buttons.
  gate.ButtonTwoPhones = &twoPhones;
  // Carries the same number as PLAY but is not handed to the gate, so the tutorial stays within
  // reach after it has been passed. Its top edge at -75 + 38 = -37 is below the 2 PLAYERS button.
  button("TutorialButton", ClipButton::kTutorial, "TUTORIAL", SnailColorType::Purple, L::kTutorialButtonSize,
         L::kTutorialY);

  // --- the highscore card ---
  GameObject& card = CreateGameObject("HighscoreCard");
  const float cardX = view.At({L::kCardAnchorX, 0.5f}).x;
  card.transform().SetPosition({cardX, L::kCardY, 0});
  KeepAt(card, {L::kCardAnchorX, 0.5f}, {0, L::kCardY});
  AddSprite(card, MenuArt::Card(L::kCardSize), "Default", L::kCardOrder);
  SlideIn(card, {view.width * L::kSideSlideShare, 0, 0}, L::kCardSlideDelay);
  // Heading and rows are given world positions and made children of the card, so they slide in
  // with it. The heading's middle is at 40 + 180 - 34 = 186.
  AddLabel("HighscoreHeading", "TOP SNAILS", {cardX, L::kCardY + L::kCardSize.y / 2 - L::kHeadingBelowTop},
           L::kHeadingSize, &card.transform())
      .SetColor(SnailColor::GetColor(SnailColorType::Yellow));
  auto& display = card.AddComponent<DisplayHighScores>();
  // Rows go from 40 + 102 = 142 down in steps of 42 to -68, above the card's lower edge at -140. A
  // further row or a wider gap has to fit into that space.
  for (int i = 0; i < L::kHighscoreRows; ++i) {
    TextLabel& row = AddLabel(
        "HighscoreRow" + std::to_string(i), "",
        {cardX - L::kCardSize.x / 2 + L::kRowsLeft, L::kCardY + L::kRowsTop - L::kRowGap * static_cast<float>(i)},
        L::kRowSize, &card.transform());
    row.SetAlignment(TextLabel::Alignment::Left);
    // The limit is the card's width less the left margin on both sides, 460 - 52 = 408, so a long
    // entry keeps the same distance from the right edge.
    row.gameObject().AddComponent<FitWidth>().maxWidth = L::kCardSize.x - 2 * L::kRowsLeft;
    // Added from top to bottom, so index 0 is the top row. The rows start out with empty texts.
    display.highscoreTexts.emplace_back(&row);
  }

  // --- the track: sand across the view, tufts and flowers that scroll while the button is held ---
  AddMenuTrack(view, L::kTrackY);
  LaneMovement& lane = AddScrollingStrip("TrackLane", view, L::kTuftSpacing, L::kTuftY, 1, [](GameObject& o, int) {
    AddSprite(o, MenuArt::TrackTuft(), "Default", L::kTuftOrder);
  });
  // The flowers get a higher speed factor than the tufts, 1.6 against 1, which makes them seem
  // nearer to the viewer.
  LaneMovement& foreground = AddScrollingStrip(
      "TrackForeground", view, L::kFlowerSpacing, L::kFlowerY, L::kForegroundSpeedFactor, [](GameObject& o, int i) {
        o.transform().SetLocalScale({L::kFlowerScale, L::kFlowerScale, 1});
        // The remainder keeps the kind within 0 to kFlowerKinds - 1 however many pieces the strip
        // needs.
        AddSprite(o, RaceArt::Flower(i % RaceArt::kFlowerKinds), "Default", L::kFlowerOrder);
      });
  GameObject& snail =
      AddMenuSnail("HomeSnail", L::kSnailAt, L::kSnailScale, SnailColor::GetColor(SnailColorType::Orange), "idle");
  auto& rider = snail.AddComponent<TrackRider>();
  rider.track = &lane;
  for (Clip* clip : snail.GetComponentsInChildren<Clip>(true)) rider.clips.emplace_back(clip);

  GameObject& hold = Place("TrackButton", {view.At(L::kHoldButtonAnchor, L::kHoldButtonOffset).x, L::kTrackY});
  // KeepAt measures from the bottom edge while kTrackY counts from the view's middle, so half the
  // height is added: -200 + 360 = 160.
  KeepAt(hold, L::kHoldButtonAnchor, {L::kHoldButtonOffset.x, L::kTrackY + MenuFrameLayout::kViewHeight / 2});
  Clip& holdClip = PlaysOnce(AddClip(hold, MenuArt::HoldBadge(), "Default", L::kHoldBadgeOrder));
  // Shows the badge as not pressed from the start, without playing the clip.
  holdClip.GotoAndStop(L::kHoldBadgeRestFrame);
  // The whole track is the button: held anywhere, the track speeds up.
  const float trackReach = 2 * std::max(view.width, MenuFrameLayout::kWidestViewWidth);
  hold.AddComponent<BoxCollider2D>(Vector2{trackReach, MenuArt::kTrackSize.y}, Vector2{-trackReach / 2, 0})
      .SetTrigger(true);
  // Tufts and flowers are separate strips with their own LaneMovement, so the button is given
  // both.
  auto& water = hold.AddComponent<buttonClickWater>();
  water.myClip = &holdClip;
  water.myLane = &lane;
  water.myForeground = &foreground;

  // --- the volume buttons ---
  BuildVolumeButton("MusicButton", UIButtonTouch::kMusicVolume, MenuArt::MusicButton, view, L::kMusicAnchor,
                    L::kMusicOffset, 1);
  // Mirrors the music button: the offset from the right edge and the slider's direction both
  // change sign.
  BuildVolumeButton("EffectsButton", UIButtonTouch::kEffectsVolume, MenuArt::EffectsButton, view, L::kEffectsAnchor,
                    L::kEffectsOffset, -1);

  // --- the colour-blind palette, between the volume buttons ---
  GameObject& palette = Place("PaletteButton", view.At(L::kPaletteAnchor, L::kPaletteOffset));
  KeepAt(palette, L::kPaletteAnchor, L::kPaletteOffset);
  const ZonePalette& usual = ZoneColors::kUsual;
  const ZonePalette& clear = ZoneColors::kColorBlind;
  // These two pictures are shared by the sprite, the pressed looks and the toggle, so the three
  // refer to the same objects and not to equal copies.
  const PicturePtr off = MenuArt::PaletteButton(usual.forward, usual.back);
  const PicturePtr on = MenuArt::PaletteButton(clear.forward, clear.back);
  AddSprite(palette, off, "Default", L::kButtonOrder);
  palette.AddComponent<CircleCollider2D>(L::kVolumeRadius).SetTrigger(true);
  // Two pairs are needed because the button can rest on either picture, and each has its own
  // pressed form.
  palette.AddComponent<PressedLook>().looks = {{off, MenuArt::PaletteButton(usual.forward, usual.back, true)},
                                               {on, MenuArt::PaletteButton(clear.forward, clear.back, true)}};
  auto& toggle = palette.AddComponent<PaletteButton>();
  toggle.OffPicture = off;
  toggle.OnPicture = on;
}

}  // namespace snail
