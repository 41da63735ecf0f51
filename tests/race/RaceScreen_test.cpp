// Whole races on the race screen: set-up from the profiles, the start, the finish, the score.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/race/RaceArt.h"
#include "art/sound/SoundBank.h"
#include "audio/AudioManager.h"
#include "common/Activator.h"
#include "common/RaceColors.h"
#include "common/SnailColor.h"
#include "hazards/BarrierBehaviour.h"
#include "platform/anim/Clip.h"
#include "platform/input/LaneKeys.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/BloomAndLensFlares.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/text/NumberFormat.h"
#include "profiles/UserFile.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

TEST(RaceController, DifficultyAndFieldFactorFollowTheCombinedScore) {
  struct Case {
    float score;
    float diffLevel;
    float factor;
  };
  for (Case c : {Case{0, 1, 0.5f}, Case{5000, 1, 0.5f}, Case{10000, 1.4142f, 0.5f}, Case{10001, 1.41428f, 1.18923f},
                 Case{125000, 5, 2.23607f}, Case{500000, 10, 3.16228f}, Case{2000000, 10, 3.16228f}}) {
    const float diff = gameManager::DifficultyFor(c.score);
    EXPECT_NEAR(diff, c.diffLevel, 1e-3) << c.score;
    EXPECT_NEAR(gameManager::FieldFactorFor(c.score, diff), c.factor, 1e-3) << c.score;
  }
}

TEST(RaceController, CountsDotsInStepsOf170) {
  EXPECT_EQ(gameManager::DotCountFor(1000), 4);  // 5.88 steps: four dots and the last one
  EXPECT_EQ(gameManager::DotCountFor(339), 0);
  EXPECT_EQ(gameManager::DotCountFor(340), 1);
  EXPECT_EQ(gameManager::DotCountFor(0), 0);
}

class RaceScreen : public RaceFixture {};

TEST_F(RaceScreen, ANewPairRacesOnAHalfLengthFieldAgainstTheComputer) {
  StartRace();
  EXPECT_FLOAT_EQ(controller->DiffLevel, 1);
  EXPECT_FLOAT_EQ(gameManager::CombinedScore, 0);
  EXPECT_FLOAT_EQ(controller->Field->transform().localScale().x, RaceLayout::kFieldScaleX / 2);
  EXPECT_FLOAT_EQ(controller->FinishLineObject->transform().position().x, 100 * RaceLayout::kFieldScaleX / 2);

  EXPECT_FALSE(slot(0).isAI);
  EXPECT_EQ(slot(0).PlayerNumber, 0);
  EXPECT_EQ(slot(0).MyProfile->Name(), "ANNA");
  EXPECT_TRUE(slot(1).isAI);
  EXPECT_EQ(slot(1).PlayerNumber, Profile::kComputerPlayerID);
  EXPECT_EQ(slot(1).MyProfile->Name(), "SN-AI-L");
  EXPECT_FLOAT_EQ(slot(1).MyProfile->PlayerScore, 10000);
  EXPECT_EQ(slot(0).CurrentControllerType, PlayerSlot::ControllerType::Bar);
  EXPECT_TRUE(bar(0).isActive());
  // The race's music plays.
  ASSERT_NE(AudioManager::Instance(), nullptr);
  EXPECT_EQ(
      audio.StartsOf(SoundBank::Sounds().music[static_cast<int>(MusicPlayer::MusicTrack::Running)]->name()).size(), 1u);
}

TEST_F(RaceScreen, SandRunsUnbrokenFromTheGrasssLeftEndPastTheFinish) {
  for (float score : {0.0f, 500000.0f}) {  // the shortest field and the longest
    SCOPED_TRACE(score);
    RaceSetup setup;
    setup.first.PlayerScore = score;
    StartRace(setup);
    // Each strip is the field's picture, kFieldUnitWidth wide per unit of horizontal scale.
    auto span = [](const char* name) {
      GameObject* object = Engine::Current().world().Find(name);
      EXPECT_NE(object, nullptr) << name;
      const float half = object ? object->transform().localScale().x * RaceArt::kFieldUnitWidth / 2 : 0;
      const float middle = object ? object->transform().position().x : 0;
      return std::pair<float, float>{middle - half, middle + half};
    };
    const auto [meadowLeft, meadowRight] = span("Meadow");
    const auto [behindLeft, behindRight] = span("PathBehindStart");
    const auto [fieldLeft, fieldRight] = span("Field");
    EXPECT_LE(behindLeft, meadowLeft);
    EXPECT_GE(behindRight, fieldLeft) << "no gap between the two strips";
    EXPECT_GT(fieldRight, controller->FinishLineObject->transform().position().x);
    EXPECT_LT(behindLeft, x(0) - 5000) << "far behind the start";
  }
}

TEST_F(RaceScreen, AScoredPlayerGetsALongerFieldAFasterBarAndAHarderWheel) {
  RaceSetup setup;
  setup.first.PlayerScore = 25000;
  StartRace(setup);
  EXPECT_NEAR(controller->DiffLevel, 10 * std::sqrt(25000.0f / 500000), 1e-4);
  EXPECT_NEAR(controller->Field->transform().localScale().x,
              RaceLayout::kFieldScaleX * std::sqrt(controller->DiffLevel), 1e-2);
  EXPECT_FLOAT_EQ(bar(0).speed, RaceLayout::kBarSpeed + 25);
  EXPECT_FLOAT_EQ(wheel(0).rotationSpeed, RaceLayout::kWheelSpeed + 25);
  EXPECT_FLOAT_EQ(wheel(0).MyPieColorSet.MyPieColors()[0].ColorProbability(), 22.5f);
  EXPECT_FLOAT_EQ(wheel(0).MyPieColorSet.MyPieColors()[2].ColorProbability(), 22.5f);
  EXPECT_EQ(slot(0).MyScoreText->text(), "SCORE: 25.00");
}

TEST_F(RaceScreen, StartsWhenTheCameraHasPlayedItsOpeningMoveOnce) {
  StartRace();
  int starts = 0;
  controller->camController->OnCameraMovementStopped.AddListener([&] { ++starts; });
  EXPECT_FALSE(gameManager::HasStarted());
  ASSERT_TRUE(game.StepUntil([] { return gameManager::HasStarted(); }, 60 * 5));
  EXPECT_NEAR(Time::time(), RaceLayout::kOpeningSeconds, 0.05);
  game.Step(120);
  EXPECT_EQ(starts, 1);
  // From then on the rig follows the snails and zooms to keep both in view.
  EXPECT_NEAR(controller->camController->m_Camera->orthographicSize(),
              std::max(150 + RaceLayout::kCameraEdgeBuffer, RaceLayout::kCameraMinSize), 1);
}

// The tap buttons grow with the view and stay under the lower lane: wherever the snails stand
// along the lanes at the camera's least view, neither button covers one, from 4:3 to 21:9.
TEST_F(RaceScreen, TheTapButtonsGrowWithTheViewAndStayClearOfTheSnails) {
  for (Vector2 display : {Vector2{1024, 768}, Vector2{1280, 720}, Vector2{1600, 720}, Vector2{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(display.x) + " x " + std::to_string(display.y));
    game.engine().System<Display>().SetSize(static_cast<int>(display.x), static_cast<int>(display.y));
    RaceSetup setup;
    setup.players = 2;
    StartRace(setup);
    ASSERT_TRUE(game.StepUntil([] { return gameManager::HasStarted(); }, 60 * 5));
    game.Step(60);
    const Camera& view = *controller->camController->m_Camera;
    ASSERT_NEAR(view.orthographicSize(), RaceLayout::kCameraMinSize, 1);
    for (int lane = 0; lane < 2; ++lane) {
      const SnailController& s = snail(lane);
      const float lowest = s.transform().position().y - RaceArt::kSnailHeight / 2 * s.transform().lossyScale().y;
      const float snailBottom = view.WorldToScreenPoint({0, lowest, 0}).y;
      for (int side = 0; side < 2; ++side) {
        const ButtonController& button = *slot(side).MyButtonController;
        const Vector3 at = button.transform().position();
        const float radius = button.MyCollider->radius() * button.transform().lossyScale().x;
        EXPECT_LT(at.y + radius, snailBottom) << "button " << side << " under snail " << lane;
        EXPECT_GE(at.y - radius, 0) << "button " << side << " wholly on the screen";
        EXPECT_GE(std::min(at.x - radius, display.x - at.x - radius), 0) << "button " << side;
        EXPECT_NEAR(2 * radius / display.y, 2 * RaceLayout::kButtonRadiusOfView, 1e-3) << "sized by the view";
      }
    }
  }
}

// A display that changes shape mid-race (a window dragged wider, a phone's browser bar going)
// takes each lane's controls and labels along: they stand where a race started on it puts them,
// and the raised buttons answer a finger there.
TEST_F(RaceScreen, ControlsAndLabelsFollowTheDisplayWhenItChangesShapeMidRace) {
  RaceSetup setup;
  setup.players = 2;
  StartRace(setup);
  ASSERT_TRUE(game.StepUntil([] { return gameManager::HasStarted(); }, 60 * 5));
  const Vector2 wide{1600, 720};
  game.engine().System<Display>().SetSize(1600, 720);
  game.Step();
  for (int lane = 0; lane < 2; ++lane) {
    SCOPED_TRACE("lane " + std::to_string(lane));
    const RaceLayout::ControlPlaces places = RaceLayout::PlacesFor(lane, wide);
    auto at = [](const Component& c, Vector2 place) {
      const Vector3 p = c.transform().position();
      return std::hypot(p.x - place.x, p.y - place.y) < 0.5f;
    };
    EXPECT_TRUE(at(*slot(lane).mySnailText, places.name));
    EXPECT_TRUE(at(*slot(lane).MyScoreText, places.score));
    EXPECT_TRUE(at(*slot(lane).SecondaryScoreText, places.added));
    EXPECT_TRUE(at(*slot(lane).MyButtonController, places.buttonUp));
    EXPECT_TRUE(at(wheel(lane), places.wheelOut));
    Down(0, places.buttonUp);
    game.Step(2);
    EXPECT_EQ(slot(lane).MyButtonController->myClipMovieClip->currentFrame(), ButtonController::kPressedFrame)
        << "a finger on the raised button's new place";
    Up(0, places.buttonUp);
    game.Step();
  }
}

TEST_F(RaceScreen, TheComputerLaneShowsDarkLabelsAnInvisibleButtonAndAGreyHelmet) {
  StartRace();
  const Color dark = RaceColors::ComputerDark();
  EXPECT_EQ(slot(1).MyScoreText->color(), dark);
  EXPECT_EQ(slot(1).mySnailText->color(), dark);
  EXPECT_FALSE(slot(1).MyScoreText->outline());
  EXPECT_FALSE(slot(1).mySnailText->outline());
  EXPECT_EQ(slot(1).HelmetClip->colorMultiplier(), RaceColors::ComputerHelmet());
  EXPECT_EQ(slot(1).MyButtonController->myClipMovieClip->colorMultiplier().a, 0);
  EXPECT_FALSE(slot(1).MyButtonController->MyCollider->enabled());
  // A person's lane wears the profile's colour.
  EXPECT_EQ(slot(0).MyScoreText->color(), SnailColor::GetColor(SnailColorType::Red));
  EXPECT_EQ(slot(0).HelmetClip->colorMultiplier(), SnailColor::GetColor(SnailColorType::Red));
  EXPECT_TRUE(slot(0).MyScoreText->outline());
  EXPECT_EQ(slot(0).MyScoreText->text(), "SCORE: 0.00");
  EXPECT_FALSE(slot(0).isSnailAway);

  // A touch on the computer's invisible button presses nothing.
  Down(3, Places(1).buttonUp);
  game.Step(2);
  EXPECT_EQ(slot(1).CurrentControllerType, PlayerSlot::ControllerType::Bar);
}

TEST_F(RaceScreen, TwoPeopleWithTheSameColourPutTheSecondLaneAway) {
  RaceSetup setup;
  setup.players = 2;
  setup.second.SnailColorIndexNumber = setup.first.SnailColorIndexNumber;
  StartRace(setup);
  EXPECT_FALSE(slot(0).isSnailAway);
  EXPECT_TRUE(slot(1).isSnailAway);
  EXPECT_FALSE(slot(1).isAI);
  EXPECT_EQ(slot(1).MyProfile->Name(), "BEN");
  EXPECT_EQ(slot(1).MyScoreText->color(), Color::White());
  EXPECT_EQ(slot(1).HelmetClip->colorMultiplier(), Color::White());
  EXPECT_EQ(slot(1).MyButtonController->myClipMovieClip->colorMultiplier(), Color::White());
  EXPECT_TRUE(slot(1).MyButtonController->MyCollider->enabled());
  EXPECT_EQ(slot(0).HelmetClip->colorMultiplier(), SnailColor::GetColor(SnailColorType::Red));
  EXPECT_EQ(slot(0).MyScoreText->color(), SnailColor::GetColor(SnailColorType::Red));
}

TEST_F(RaceScreen, ThePersonsWinAddsTheDistanceSavesItAndCountsUpInDots) {
  StartRace();
  int crossings = 0;
  controller->finishLine->OnFinishLineCrossing.AddListener([&] { ++crossings; });
  const float finishX = controller->FinishLineObject->transform().position().x;
  Teleport(0, finishX);
  const Vector3 winnerAt = snail(0).transform().position();
  const Vector3 loserAt = snail(1).transform().position();
  const float distance = Vector3::Distance(winnerAt, loserAt);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  EXPECT_EQ(crossings, 1);
  EXPECT_EQ(gameManager::WinningProfile, slot(0).MyProfile);
  EXPECT_EQ(PrefsManager::CurrentWinner, 0);
  EXPECT_EQ(PrefsManager::CurrentLoser, Profile::kComputerPlayerID);
  EXPECT_EQ(controller->WinningPlayerSlotNumber, 0);
  EXPECT_EQ(controller->LosingPlayerSlotNumber, 1);
  EXPECT_NEAR(slot(0).MyProfile->PlayerScore, distance, 1);
  EXPECT_NEAR(PrefsManager::PointsAdded, distance / 1000, 1e-3);

  // The new score is in the user file.
  auto stored = UserFile::Read(PrefsManager::UserFilePath());
  ASSERT_EQ(stored.status, UserFile::ReadResult::Status::Read);
  EXPECT_NEAR(stored.list.At(0)->PlayerScore, distance, 1);
  EXPECT_FLOAT_EQ(stored.list.At(1)->PlayerScore, 0);

  // The second snail on the line changes nothing; nor does a press on the frozen field.
  Teleport(1, finishX);
  PressButton(0);
  game.Step(3);
  EXPECT_EQ(crossings, 1);
  EXPECT_EQ(gameManager::WinningProfile, slot(0).MyProfile);
  EXPECT_FLOAT_EQ(x(0), winnerAt.x);

  // A dot a frame at most (each waits 1/n s): after n frames the row is laid behind the loser and the
  // score reads the final value.
  game.Step(gameManager::DotCountFor(distance) + 2);
  const int dots = gameManager::DotCountFor(distance) + 1;
  std::vector<float> row;
  for (Transform* child : snail(1).transform().children())
    if (child->gameObject().name() == "Point") {
      row.push_back(child->position().x);
      EXPECT_FLOAT_EQ(child->position().y, 0);
    }
  ASSERT_EQ(static_cast<int>(row.size()), dots);
  EXPECT_EQ(static_cast<int>(
                audio.StartsOf(SoundBank::Sounds().effects[static_cast<int>(SoundPlayer::SoundName::DotPickup)]->name())
                    .size()),
            dots);
  // From the loser's place towards the winner, 170 apart, in the winner's colour.
  EXPECT_FLOAT_EQ(row.front(), x(1));  // the loser was moved onto the line after the crossing
  EXPECT_FLOAT_EQ(row.back() - row.front(), 170.0f * static_cast<float>(dots - 1));
  EXPECT_EQ(controller->PointTemplate->GetComponent<Sprite>()->color(), SnailColor::GetColor(SnailColorType::Red));
  EXPECT_EQ(slot(0).MyScoreText->text(), "SCORE: " + Activator::ScoreToCM(slot(0).MyProfile->PlayerScore));
  EXPECT_EQ(slot(0).SecondaryScoreText->text(), "(+" + numfmt::GroupedTwoDecimals(PrefsManager::PointsAdded) + ")");

  // Two seconds after the crossing, the win screen.
  ASSERT_TRUE(game.StepUntil([&] { return game.screens().activeScreenNumber() == kWinScreen; }, 120));
  EXPECT_FALSE(gameManager::HasEnded());
}

TEST_F(RaceScreen, TheWinnersScoreCountsUpDotByDotOrJumpsAtOnceWhenTheSnailsAreClose) {
  for (float behind : {10000.0f, 100.0f}) {
    SCOPED_TRACE(behind);
    StartRace();
    for (BarrierBehaviour* b : FindObjectsOfType<BarrierBehaviour>()) Destroy(b->gameObject());
    const float line = controller->FinishLineObject->transform().position().x;
    Teleport(1, line - behind);
    game.Step();
    const float distance = Vector3::Distance({line, 150, 0}, snail(1).transform().position());
    const int n = gameManager::DotCountFor(distance);
    // (The second case starts from the score the first one saved.)
    const std::string finalText = "SCORE: " + Activator::ScoreToCM(slot(0).MyProfile->PlayerScore + distance);
    Teleport(0, line);
    game.Step();
    ASSERT_TRUE(gameManager::HasEnded());
    if (n == 0) {
      // Under 340 apart: the only dot is the last, and the score shows its final value at once.
      EXPECT_LT(distance, 340);
      EXPECT_EQ(slot(0).MyScoreText->text(), finalText);
      game.Step(5);
    } else {
      std::vector<double> shown{PlayerSlot::ReadScoreLabel(slot(0).MyScoreText->text())};
      // A dot every 1/n s, at most one a frame.
      for (int frame = 0; frame < 2 * n + 4 && slot(0).MyScoreText->text() != finalText; ++frame) {
        game.Step();
        shown.push_back(PlayerSlot::ReadScoreLabel(slot(0).MyScoreText->text()));
      }
      EXPECT_EQ(slot(0).MyScoreText->text(), finalText);
      EXPECT_GT(shown.size(), 30u) << "counted up over many frames";
      // Up dot by dot; the label is read back at two decimals for each dot, so the running sum can
      // end a little off the final value, which the last dot then shows.
      for (std::size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << i;
      EXPECT_NEAR(shown[shown.size() - 2], shown.back(), 0.005 * n + 0.01);
      EXPECT_LT(shown[1] - shown.front(), (shown.back() - shown.front()) / 4) << "from the old score, not the new one";
    }
    int dots = 0;
    for (Transform* child : snail(1).transform().children()) dots += child->gameObject().name() == "Point" ? 1 : 0;
    EXPECT_EQ(dots, n + 1);
  }
}

TEST_F(RaceScreen, TheVictoryShotSwitchesTheFiltersOnAndFlaresForAMoment) {
  StartRace();
  Camera& camera = *Camera::main();
  for (ImageFilter* filter : camera.gameObject().GetComponents<ImageFilter>()) EXPECT_FALSE(filter->enabled());
  Teleport(0, controller->FinishLineObject->transform().position().x);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  for (ImageFilter* filter : camera.gameObject().GetComponents<ImageFilter>()) EXPECT_TRUE(filter->enabled());
  auto* flares = camera.GetComponent<BloomAndLensFlares>();
  ASSERT_NE(flares, nullptr);
  EXPECT_LT(flares->bloomThreshold, 0.11f) << "the flash";
  EXPECT_LT(flares->lensFlareThreshold, 0.11f);
  game.Step(15);
  EXPECT_LT(flares->bloomThreshold, 0.11f) << "held for 0.3 s";
  game.Step(5);
  EXPECT_GT(flares->bloomThreshold, 3.8f) << "and back";
  EXPECT_GT(flares->lensFlareThreshold, 3.8f);
}

TEST_F(RaceScreen, TheComputersWinStoresNothingAndLeavesAfterExactlyTwoSeconds) {
  StartRace();
  Teleport(1, controller->FinishLineObject->transform().position().x);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  const double crossedAt = Time::timeAsDouble();
  EXPECT_EQ(PrefsManager::CurrentWinner, Profile::kComputerPlayerID);
  EXPECT_EQ(PrefsManager::CurrentLoser, 0);
  EXPECT_FLOAT_EQ(PrefsManager::playerProfileList.At(0)->PlayerScore, 0);
  // The score client writes the user file when it starts; the computer's win adds nothing to it.
  UserFile::ReadResult stored = UserFile::Read(PrefsManager::UserFilePath());
  if (stored.status == UserFile::ReadResult::Status::Read) {
    ASSERT_EQ(stored.list.Count(), PrefsManager::playerProfileList.Count());
    EXPECT_FLOAT_EQ(stored.list.At(0)->PlayerScore, 0);
  }
  // The computer's dots are dark grey.
  EXPECT_EQ(controller->PointTemplate->GetComponent<Sprite>()->color(), RaceColors::ComputerDark());
  ASSERT_TRUE(game.StepUntil([&] { return game.screens().activeScreenNumber() == kWinScreen; }, 200));
  EXPECT_NEAR(Time::timeAsDouble() - crossedAt, 2.0, 1.5 / 60);
}

class FastFinish : public RaceScreen {
 protected:
  void SetUp() override {
    StartRace();
    for (BarrierBehaviour* b : FindObjectsOfType<BarrierBehaviour>()) Destroy(b->gameObject());
    game.Step();
    line = controller->FinishLineObject->transform().position().x;
  }
  // Lane i's snail `before` units behind the line's middle, to move `perStep` in the next step.
  void Launch(int lane, float before, float perStep) {
    Teleport(lane, line - before);
    Rigidbody2D& body = *snail(lane).MyRigidBody;
    body.SetVelocity({perStep * (1 + Time::fixedDeltaTime() * body.drag()) / Time::fixedDeltaTime(), 0});
  }
  float line = 0;
};

TEST_F(FastFinish, ASnailThatJumpsTheLineWithinOneStepEndsTheRace) {
  Launch(0, 150, 500);  // from just short of the line to well past it
  game.Step();
  EXPECT_GT(x(0), line + RaceLayout::kFinishLineSize.x / 2 + RaceLayout::kSnailColliderRadius);
  ASSERT_TRUE(gameManager::HasEnded());
  EXPECT_EQ(gameManager::WinningProfile, slot(0).MyProfile);
  EXPECT_EQ(PrefsManager::CurrentWinner, 0);
}

TEST_F(FastFinish, OfTwoSnailsCrossingInOneStepTheOneThatReachedTheLineEarlierWins) {
  // Both end the step on the line; lane 1 touched it early in the step, lane 0 late.
  Launch(0, 400, 410);
  Launch(1, 100, 146);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  EXPECT_EQ(PrefsManager::CurrentWinner, Profile::kComputerPlayerID);
  EXPECT_EQ(controller->WinningPlayerSlotNumber, 1);
}

TEST_F(RaceScreen, APlayerTaggedBodyOutsideALaneIsLoggedAndTheRaceGoesOn) {
  StartRace();
  const float line = controller->FinishLineObject->transform().position().x;
  GameObject& stray = CreateGameObject("Stray");
  stray.SetTag("Player");
  stray.AddComponent<Rigidbody2D>();
  stray.AddComponent<CircleCollider2D>(20.0f);
  stray.transform().SetPosition({line, 0, 0});
  game.Step(2);
  EXPECT_FALSE(gameManager::HasEnded());
  EXPECT_EQ(game.log().errors(),
            std::vector<std::string>{"A body tagged Player crossed the finish line outside a lane: Stray"});
  Teleport(0, line);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  EXPECT_EQ(gameManager::WinningProfile, slot(0).MyProfile);
}

TEST_F(RaceScreen, ABodyWithoutThePlayerTagNeverEndsTheRace) {
  StartRace();
  snail(0).gameObject().SetTag("Untagged");
  Teleport(0, controller->FinishLineObject->transform().position().x);
  game.Step(3);
  EXPECT_FALSE(gameManager::HasEnded());
}

}  // namespace
}  // namespace snail::test

namespace snail::test {
namespace {

TEST_F(RaceScreen, EachLaneKeyTouchesItsOwnLanesButton) {
  RaceSetup setup;
  setup.players = 2;
  StartRace(setup);
  LaneKeys& keys = LaneKeys::Current();
  for (int lane = 0; lane < 2; ++lane) {
    std::optional<Vector2> point = keys.ScreenPoint(lane);
    ASSERT_TRUE(point) << "lane " << lane;
    // The point a key presses lies on that lane's button, as a finger there would.
    Vector2 world = input().ScreenToWorld(*point);
    EXPECT_TRUE(slot(lane).MyButtonController->MyCollider->OverlapPoint(world)) << "lane " << lane;
    EXPECT_FALSE(slot(1 - lane).MyButtonController->MyCollider->OverlapPoint(world)) << "lane " << lane;
  }
}

}  // namespace
}  // namespace snail::test
