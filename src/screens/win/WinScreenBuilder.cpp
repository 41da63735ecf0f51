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
#include "screens/widgets/MoveIn.h"
#include "screens/widgets/ViewAnchor.h"
#include "screens/win/CountdownRing.h"
#include "screens/win/WinScene.h"

namespace snail {

namespace L = WinLayout;

void BuildWinScreen() {
  const MenuView view = BuildMenuFrame();
  GameObject& confetti = Place("Confetti", {0, 0});
  AddClip(confetti, WinArt::Confetti(SnailPalette()), "Default", 40).Play();

  GameObject& glow = Place("Glow", L::kWinnerSnailAt);
  AddClip(glow, WinArt::Glow(), "Default", 1).Play();
  GameObject& podium = Place("Podium", L::kPodiumAt);
  AddSprite(podium, WinArt::Podium(), "Default", 2);
  podium.AddComponent<MoveIn>().from = {0, -300, 0};

  GameObject& winnerRoot = Place("Winner", {0, 0});
  SnailFigure winner =
      AddSnailFigure("WinnerSnail", winnerRoot.transform(), L::kWinnerSnailAt, L::kWinnerSnailScale, 5);
  winner.root->AddComponent<Bob>().amplitude = 8;
  auto& winnerMove = winnerRoot.AddComponent<MoveIn>();
  winnerMove.from = {0, 420, 0};
  winnerMove.delay = 0.1f;

  TextLabel& title = AddLabel("WinnerTitle", "WINNER", L::kWinnerTitleAt, L::kWinnerTitleSize);
  title.SetColor({1.0f, 0.88f, 0.4f, 1});
  title.gameObject().AddComponent<Bob>().amplitude = 6;
  auto& titleMove = title.gameObject().AddComponent<MoveIn>();
  titleMove.from = {0, 200, 0};

  GameObject& loserCard = Place("LoserCard", L::kLoserCardAt);
  AddSprite(loserCard, WinArt::LoserCard(), "Default", 0);
  auto& loserMove = loserCard.AddComponent<MoveIn>();
  loserMove.from = {500, 0, 0};
  loserMove.delay = 0.2f;
  SnailFigure loser =
      AddSnailFigure("LoserSnail", loserCard.transform(), L::kLoserSnailAt - L::kLoserCardAt, L::kLoserSnailScale, 5);
  loser.root->AddComponent<Bob>().amplitude = 3;

  GameObject& sceneObject = CreateGameObject("WinScene");
  auto& scene = sceneObject.AddComponent<WinScene>();
  scene.WinnerClip = winner.helmet;
  scene.LoserClip = loser.helmet;
  scene.WinningSnailName = &AddLabel("WinningSnailName", "", L::kWinnerNameAt, L::kWinnerNameSize);
  scene.AddedScoreText = &AddLabel("AddedScoreText", "", L::kAddedAt, L::kAddedSize, &podium.transform());
  scene.AddedScoreText->SetColor({0.45f, 0.25f, 0.05f, 1});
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
  auto& keep = ringObject.AddComponent<ViewAnchor>();
  keep.anchor = {1, 1};
  keep.offset = L::kRingOffset;
  AddSprite(ringObject, WinArt::RingBack(), "Default", 50);
  GameObject& fill = CreateGameObject("CountdownFill", &ringObject.transform());
  Image& ring = Layered(fill.AddComponent<Image>(WinArt::Ring()), "Default", 51);
  ring.SetFillMethod(Image::FillMethod::Radial);
  ring.SetFillStartAngle(90);
  ring.SetFillClockwise(true);
  auto& countdown = ringObject.AddComponent<CountdownRing>();
  countdown.seconds = WinScene::kSecondsShown;
  countdown.ring = &ring;
  countdown.secondsText = &AddLabel("CountdownSeconds", "", ringAt, L::kRingDigits, &ringObject.transform());
  countdown.secondsText->SetSortingOrder(52);
}

void PrepareWinFromCommandLine() {
  PrefsManager::LoadUserData();
  if (PrefsManager::playerProfileList.empty()) PrefsManager::NewPlayerProfile("", SnailColorType::Orange);
  PrefsManager::CurrentWinner = 0;
  PrefsManager::CurrentLoser = Profile::kComputerPlayerID;
  PrefsManager::PointsAdded = 2.5;
}

}  // namespace snail
