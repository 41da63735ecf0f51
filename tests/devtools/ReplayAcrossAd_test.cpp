// A session that closed a full-screen ad, recorded as the window records it and replayed: the replay
// closes the ad as the player did and goes through the same screens, frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdServices.h"
#include "ads/HouseAdService.h"
#include "common/ScreenNumber.h"
#include "devtools/ReplayPlayer.h"
#include "devtools/ReplayScript.h"
#include "devtools/SessionRecorder.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "profiles/PrefsManager.h"
#include "support/TempDir.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

// One run of the game: the one-player versus screen with an ad over it.
struct AdSession {
  AdSession() {
    AdManager::ResetStatics();
    game.engine().InstallSystem<AdService>(std::make_unique<HouseAdService>(game.engine()));
    PrefsManager::playerProfileList.Add(Profile(std::string("ANNA"), 3, 0, 2500, 12));
    PrefsManager::SaveUserData();
    game.screens().LoadNow(kVersus1PScreen);
    Step(30);
    ShowAdNow(game.engine());
  }
  ~AdSession() { AdManager::ResetStatics(); }

  // Each frame's screen, and whether the ad is over it.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      game.Step();
      trace.push_back(std::to_string(menu.screen()) + (menu.Find(HouseAdService::kCardName) ? "+ad" : ""));
    }
  }

  HeadlessGame game{MenuGameOptions()};
  HeadlessAudioOutput& audio = HeadlessAudioOutput::Install(game.engine());
  MenuDriver menu{game};
  std::vector<std::string> trace;
};

TEST(ReplayAcrossAnAd, ARecordedSessionThatClosedAnAdReplaysThroughTheSameScreens) {
  TempDir dir;
  const auto file = dir.path() / "ad.replay";
  std::vector<std::string> recorded;
  {
    AdSession session;
    SessionRecorder recorder(file, 1);
    // As the window does: each event with the time of the frame that reads it, on the clock that
    // runs on under the ad.
    const auto tap = [&](Vector2 at) {
      for (const InputEvent& event : {InputEvent::FingerDown(0, at), InputEvent::FingerUp(0, at)}) {
        recorder.Record(event, session.game.engine().clock().unscaledTime + HeadlessDriver::kFrameTime);
        session.game.engine().System<InputSystem>().QueueEvent(event);
        session.Step();
      }
    };
    ASSERT_NE(session.menu.Find(HouseAdService::kCardName), nullptr);
    for (int i = 0; i < 60 * 4 && !session.menu.Find(HouseAdService::kCloseButtonName); ++i) session.Step();
    tap(session.menu.PlaceOf(HouseAdService::kCloseButtonName));
    ASSERT_EQ(session.menu.Find(HouseAdService::kCardName), nullptr) << "the close button closed the ad";
    session.Step(90);
    tap(session.menu.PlaceOf("RaceButton"));
    session.Step(60);
    ASSERT_EQ(session.menu.screen(), kRaceScreen);
    recorded = session.trace;
  }

  std::string error;
  std::optional<ReplayScript> script = ReplayScript::Load(file, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->steps.size(), 4u);
  AdSession replay;
  replay.game.engine().InstallSystem(std::make_unique<ReplayPlayer>(replay.game.engine(), std::move(*script)));
  replay.Step(static_cast<int>(recorded.size() - replay.trace.size()));
  EXPECT_EQ(replay.trace, recorded);
  EXPECT_EQ(replay.menu.screen(), kRaceScreen);
}

}  // namespace
}  // namespace snail::test
