// The versus screens' layouts.
#include "screens/versus/VersusScreenBuilder.h"

#include <string>
#include <utility>

#include "art/race/RaceArt.h"
#include "art/screens/VersusArt.h"
#include "common/SnailColor.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/TextLabel.h"
#include "screens/kit/LayoutKit.h"
#include "screens/kit/MenuFrame.h"
#include "screens/kit/SnailFigure.h"
#include "screens/versus/SnailChangeButton.h"
#include "screens/versus/SnailSelector.h"
#include "screens/versus/VSManager.h"
#include "screens/widgets/Bob.h"
#include "screens/widgets/ClipButton.h"
#include "screens/widgets/MoveIn.h"

namespace snail {

namespace L = VersusLayout;

// Builds the versus screens out of cards, labels, arrows and buttons, and wires them to the
// components that run them. BuildVersus creates the manager first and hangs the cards below it,
// because VSManager finds its selectors among its children. VersusSelector fills in the references
// its SnailSelector writes to later, so most labels start empty. Labels are placed in world
// coordinates, hence the conversion from card positions through WorldOf.
GameObject& VersusCard(const std::string& name, Transform& parent, float x, PicturePtr picture) {
  GameObject& card = CreateGameObject(name, &parent);
  card.transform().SetLocalPosition({x, L::kCardY, 0});
  AddSprite(card, std::move(picture), "Default", L::kCardOrder);
  // A card slides in from its own side: one at x = -255 starts with an offset of -520, one at 255
  // with +520.
  SlideIn(card, {x < 0 ? -L::kMoveInFrom : L::kMoveInFrom, 0, 0}, 0).seconds = L::kMoveInSeconds;
  return card;
}

namespace {

// Only adds the card's position, so the result is right as long as the card is neither scaled nor
// rotated.
Vector2 WorldOf(const GameObject& card, Vector2 local) {
  const Vector3 at = card.transform().position();
  return {at.x + local.x, at.y + local.y};
}

}  // namespace

TextLabel& VersusCardLabel(const std::string& name, GameObject& card, Vector2 local, float size,
                           TextLabel::Alignment align) {
  TextLabel& label = AddLabel(name, "", WorldOf(card, local), size, &card.transform());
  label.SetAlignment(align);
  return label;
}

namespace {

void Arrow(const std::string& name, Transform& parent, int interval) {
  GameObject& arrow = CreateGameObject(name, &parent);
  // The interval also serves as the side: -1 puts the arrow at x = -126 and +1 at x = 126, both at
  // the same height.
  arrow.transform().SetLocalPosition({L::kArrowAt.x * static_cast<float>(interval), L::kArrowAt.y, 0});
  Clip& clip = AddClip(arrow, VersusArt::Arrow(interval), "Default", L::kArrowOrder);
  clip.GotoAndStop(SnailChangeButton::kRestFrame);
  const Vector2 h = VersusArt::kArrowSize * 0.5f;
  // The touch area is the full rectangle of the arrow picture, centred on the object, with its
  // corners listed counterclockwise.
  arrow.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
  arrow.AddComponent<SnailChangeButton>().Interval = interval;
}

}  // namespace

SnailSelector& VersusSelector(Transform& manager, int side, float x) {
  GameObject& card = VersusCard("Selector" + std::to_string(side), manager, x, VersusArt::PlayerCard());
  auto& selector = card.AddComponent<SnailSelector>();
  SnailFigure figure = AddSnailFigure("Snail", card.transform(), L::kSnailAt, L::kSnailScale, L::kSnailOrder);
  // The bob sits on the snail's root and not on the card, so the labels stay still and readable.
  figure.root->AddComponent<Bob>().amplitude = L::kBobAmplitude;
  selector.Snail = figure.root;
  selector.SnailHelmet = figure.helmet;
  selector.SnailText = &VersusCardLabel("SnailText", card, L::kNameAt, L::kNameSize, TextLabel::Alignment::Center);
  // Groups what makes sense only with a profile, so HideSnail can switch it all off with one
  // object.
  GameObject& details = CreateGameObject("Details", &card.transform());
  for (auto [caption, y] : {std::pair{"SCORE", L::kScoreRowY}, std::pair{"RANK", L::kRankRowY}}) {
    TextLabel& label = AddLabel(std::string(caption) + "Caption", caption, WorldOf(card, {L::kRowCaptionX, y}),
                                L::kRowSize, &details.transform());
    label.SetAlignment(TextLabel::Alignment::Left);
    label.SetColor(L::kCaptionColor);
  }
  selector.Details = &details;
  GameObject& hint = CreateGameObject("EmptyHint", &card.transform());
  AddLabel("EmptyHintTop", "NO SNAIL YET", WorldOf(card, L::kHintAt), L::kHintSize, &hint.transform());
  // The mark stands where the snail would be, at 44 * 2.2 = 96.8 in size.
  AddLabel("EmptyHintMark", "?", WorldOf(card, L::kSnailAt), L::kNameSize * L::kHintMarkShare, &hint.transform())
      .SetColor(L::kHintMarkColor);
  AddLabel("EmptyHintBottom", "TAP NEW", WorldOf(card, L::kHintAt - Vector2{0, L::kHintBottomBelow}), L::kRowSize,
           &hint.transform());
  // The card starts as if it had a profile; SnailSelector::HideSnail swaps the hint in when there
  // is none.
  hint.SetActive(false);
  selector.EmptyHint = &hint;
  selector.ScoreText =
      &VersusCardLabel("ScoreText", card, {L::kRowValueX, L::kScoreRowY}, L::kRowSize, TextLabel::Alignment::Left);
  // Shares its place with ScoreText, which works because UpdateSnail leaves one of the two empty.
  // It hangs under the details because HideSnail does not name it and it has to vanish with them.
  selector.UnscoredText =
      &AddLabel("UnscoredText", "", WorldOf(card, {L::kRowValueX, L::kScoreRowY}), L::kRowSize, &details.transform());
  selector.UnscoredText->SetAlignment(TextLabel::Alignment::Left);
  selector.RankBadgeText =
      &VersusCardLabel("RankBadge", card, {L::kRowValueX, L::kRankRowY}, L::kRowSize, TextLabel::Alignment::Left);
  // Starts 22 units to the right of the badge, at x = 32 against 10, so "#" and "12" read as one
  // "#12".
  selector.GlobalRankText =
      &VersusCardLabel("GlobalRankText", card, {L::kRowValueX + L::kRankNumberOffset, L::kRankRowY}, L::kRowSize,
                       TextLabel::Alignment::Left);
  // Only a card with a profile has anything to step through.
  Arrow("ArrowLeft", details.transform(), -1);
  Arrow("ArrowRight", details.transform(), 1);
  // Hangs on the card itself and not under the details, so an empty card keeps the button its hint
  // points to. The button number carries the side: ClipButton subtracts kNewProfile0 from it to
  // get the slot, so only sides 0 and 1 can be told apart.
  AddCandyButton({"NewButton" + std::to_string(side), side == 0 ? ClipButton::kNewProfile0 : ClipButton::kNewProfile1,
                  "NEW", SnailColor::GetColor(L::kNewColor), L::kNewButtonSize, WorldOf(card, L::kNewButtonAt)},
                 &card.transform());
  return selector;
}

namespace {

// The computer's card: its dark grey snail and name, nothing to choose.
void ComputerCard(Transform& parent, float x) {
  // The card has no SnailSelector, so VSManager counts one side on this screen and CanStart does
  // not look for a second profile. Its texts are set once here and reuse the places of a player's
  // name, score row and NEW button, which keeps the two cards level.
  GameObject& card = VersusCard("ComputerCard", parent, x, VersusArt::ComputerCard());
  SnailFigure figure = AddSnailFigure("ComputerSnail", card.transform(), L::kSnailAt, L::kSnailScale, L::kSnailOrder);
  figure.root->AddComponent<Bob>().amplitude = L::kBobAmplitude;
  figure.helmet->SetColor(L::kComputerHelmet);
  VersusCardLabel("ComputerName", card, L::kNameAt, L::kNameSize, TextLabel::Alignment::Center).SetText("SN-AI-L");
  VersusCardLabel("ComputerCaption", card, {0, L::kScoreRowY}, L::kRowSize, TextLabel::Alignment::Center)
      .SetText("COMPUTER");
  VersusCardLabel("ComputerReady", card, L::kNewButtonAt, L::kRowSize, TextLabel::Alignment::Center).SetText("READY!");
}

}  // namespace

void VersusEmblem(Transform& parent) {
  GameObject& emblem = Place("VSEmblem", L::kEmblemAt, &parent);
  AddSprite(emblem, VersusArt::Emblem(), "Default", L::kEmblemOrder);
  TextLabel& letters = AddLabel("VSLetters", "VS", L::kEmblemAt, L::kEmblemLetters, &emblem.transform());
  // One above the emblem's own order, so the letters are drawn over its picture.
  letters.SetSortingOrder(L::kEmblemLettersOrder);
  // The bob and the slide can share this object because Bob adds only the change in its offset
  // since the last frame and does not set an absolute place.
  emblem.AddComponent<Bob>().amplitude = L::kEmblemBob;
  SlideIn(emblem, L::kEmblemFrom, L::kEmblemDelay).seconds = L::kMoveInSeconds;
}

namespace {

void BuildVersus(bool onePlayer) {
  BuildMenuFrame();
  GameObject& managerObject = CreateGameObject("VSManager");
  auto& manager = managerObject.AddComponent<VSManager>();
  // VSManager::Awake reads this flag and the child selectors, so it must not run until the
  // building below is done.
  manager.is1p = onePlayer;
  // The left card has to be created first, because a selector's place among the manager's children
  // becomes its side number.
  SnailSelector& left = VersusSelector(managerObject.transform(), 0, -L::kCardX);
  if (onePlayer) {
    ComputerCard(managerObject.transform(), L::kCardX);
  } else {
    SnailSelector& right = VersusSelector(managerObject.transform(), 1, L::kCardX);
    // Each side needs to know the other so that ChangeSnail can step past its profile. With one
    // player the reference stays empty and no position is skipped.
    left.OtherSnailSelector = &right;
    right.OtherSnailSelector = &left;
    // The manager hides this button when a side has no profile; on the one-player screen the
    // reference stays empty and that step is passed over.
    manager.SwitchButton = &AddCandyButton({"SwapButton", ClipButton::kSwap, "SWAP",
                                            SnailColor::GetColor(L::kSwapColor), L::kSwapSize, L::kSwapAt})
                                .gameObject();
  }
  VersusEmblem(managerObject.transform());
  ClipButton& race = AddCandyButton(
      {"RaceButton", ClipButton::kStartRace, "RACE!", SnailColor::GetColor(L::kRaceColor), L::kRaceSize, L::kRaceAt});
  SlideIn(race.gameObject(), L::kRaceFrom, 0).seconds = L::kMoveInSeconds;
  manager.VSButton = &race.gameObject();
}

}  // namespace

void BuildVersus2PScreen() { BuildVersus(false); }
void BuildVersus1PScreen() { BuildVersus(true); }

}  // namespace snail
