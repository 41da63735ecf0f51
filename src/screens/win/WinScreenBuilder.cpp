// The win screen's layout.
#include "screens/win/WinScreenBuilder.h"

#include <string>

#include "art/screens/WinArt.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "screens/kit/LayoutKit.h"
#include "screens/kit/MenuFrame.h"
#include "screens/kit/SnailFigure.h"
#include "screens/kit/SnailPalette.h"
#include "screens/widgets/Bob.h"
#include "screens/win/CountdownRing.h"
#include "screens/win/WinScene.h"

namespace snail {

namespace L = WinLayout;

// Places the win screen's objects and wires them to the two components that bring them to life.
// WinScene gets the helmet clips and a set of empty labels, which it fills in its Start;
// CountdownRing gets the ring image and the digits. PrepareWinFromCommandLine supplies the race
// result that WinScene::Start reads, so the screen can be opened without a race before it.
void BuildWinScreen() {
  const MenuView view = BuildMenuFrame();
  GameObject& confetti = Place("Confetti", {0, 0});
  AddClip(confetti, WinArt::Confetti(SnailPalette()), "Default", L::kOrders.confetti).Play();

  // The glow is not a child of the winner's root, so it stays in place while the snail drops in.
  GameObject& glow = Place("Glow", L::kWinnerSnailAt);
  AddClip(glow, WinArt::Glow(), "Default", L::kOrders.glow).Play();
  GameObject& podium = Place("Podium", L::kPodiumAt);
  AddSprite(podium, WinArt::Podium(), "Default", L::kOrders.podium);
  SlideIn(podium, L::kPodiumFrom, 0);

  // The root sits at the origin, so the snail's place under it equals its place in the view. The
  // slide moves this root while Bob sits on the figure below it, which gives each movement a
  // transform of its own.
  GameObject& winnerRoot = Place("Winner", {0, 0});
  SnailFigure winner =
      AddSnailFigure("WinnerSnail", winnerRoot.transform(), L::kWinnerSnailAt, L::kWinnerSnailScale, L::kOrders.snails);
  winner.root->AddComponent<Bob>().amplitude = L::kWinnerBob;
  SlideIn(winnerRoot, L::kWinnerFrom, L::kWinnerDelay);

  TextLabel& title = AddLabel("WinnerTitle", "WINNER", L::kWinnerTitleAt, L::kWinnerTitleSize);
  title.SetColor(L::kTitleColor);
  title.gameObject().AddComponent<Bob>().amplitude = L::kTitleBob;
  SlideIn(title.gameObject(), L::kTitleFrom, 0);

  GameObject& loserCard = Place("LoserCard", L::kLoserCardAt);
  AddSprite(loserCard, WinArt::LoserCard(), "Default", L::kOrders.loserCard);
  SlideIn(loserCard, L::kLoserFrom, L::kLoserDelay);
  // The snail is placed relative to the card: (300, 40) less (300, -40) gives (0, 80). As the
  // card's child it slides in with it.
  SnailFigure loser = AddSnailFigure("LoserSnail", loserCard.transform(), L::kLoserSnailAt - L::kLoserCardAt,
                                     L::kLoserSnailScale, L::kOrders.snails);
  loser.root->AddComponent<Bob>().amplitude = L::kLoserBob;

  GameObject& sceneObject = CreateGameObject("WinScene");
  auto& scene = sceneObject.AddComponent<WinScene>();
  // WinScene tints just these clips, so the player's colour goes on the helmet.
  scene.WinnerClip = winner.helmet;
  scene.LoserClip = loser.helmet;
  scene.WinningSnailName = &AddLabel("WinningSnailName", "", L::kWinnerNameAt, L::kWinnerNameSize);
  // A child of the podium, so the points rise with it. The position is still the one in the view,
  // without the podium's subtracted; the labels on the loser's card are given the same way.
  scene.AddedScoreText = &AddLabel("AddedScoreText", "", L::kAddedAt, L::kAddedSize, &podium.transform());
  scene.AddedScoreText->SetColor(L::kAddedColor);
  scene.AddedScoreText->SetOutline(false);
  scene.WinningSnailScore = &AddLabel("WinningSnailScore", "", L::kWinnerScoreAt, L::kWinnerRowSize);
  scene.WinningSnailRank = &AddLabel("WinningSnailRank", "", L::kWinnerRankAt, L::kWinnerRowSize);
  scene.LosingSnailName = &AddLabel("LosingSnailName", "", L::kLoserNameAt, L::kLoserNameSize, &loserCard.transform());
  scene.LosingSnailScore =
      &AddLabel("LosingSnailScore", "", L::kLoserScoreAt, L::kLoserRowSize, &loserCard.transform());
  scene.LosingSnailRank = &AddLabel("LosingSnailRank", "", L::kLoserRankAt, L::kLoserRowSize, &loserCard.transform());

  const Vector2 ringAt = view.At({1, 1}, L::kRingOffset);
  GameObject& ringObject = Place("Countdown", ringAt);
  // In the view's top-right corner whatever shape the window takes later.
  KeepAt(ringObject, {1, 1}, L::kRingOffset);
  AddSprite(ringObject, WinArt::RingBack(), "Default", L::kOrders.ring);
  // The fill has an object of its own above the full back ring, so the back shows through where
  // the fill has emptied.
  GameObject& fill = CreateGameObject("CountdownFill", &ringObject.transform());
  Image& ring = Layered(fill.AddComponent<Image>(WinArt::Ring()), "Default", L::kOrders.ringFill);
  ring.SetFillMethod(Image::FillMethod::Radial);
  ring.SetFillStartAngle(L::kRingStartAngle);
  ring.SetFillClockwise(true);
  auto& countdown = ringObject.AddComponent<CountdownRing>();
  // The same constant times BackToVS, so the ring runs empty as the screen is left; changing it
  // moves both together.
  countdown.seconds = WinScene::kSecondsShown;
  countdown.ring = &ring;
  countdown.secondsText = &AddLabel("CountdownSeconds", "", ringAt, L::kRingDigits, &ringObject.transform());
  countdown.secondsText->SetSortingOrder(L::kOrders.ringDigits);
}

void PrepareWinFromCommandLine() {
  // Loading comes first, because the next line judges by the loaded list whether a profile has to
  // be made. Position 0 must exist for the winner set below, or WinScene would log an error and
  // show a blank profile.
  PrefsManager::LoadUserData();
  if (PrefsManager::playerProfileList.empty()) PrefsManager::NewPlayerProfile("", SnailColorType::Orange);
  PrefsManager::CurrentWinner = 0;
  PrefsManager::CurrentLoser = Profile::kComputerPlayerID;
  // The computer is the loser here, so its score stays at the base of 10000 and this number shows
  // only in the added points label.
  PrefsManager::PointsAdded = 2.5;
}

}  // namespace snail
