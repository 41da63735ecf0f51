// Loading screens through the one screen table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Recorder.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;

// Asks for two loads in one frame and records which screen it saw before each.
class DoubleLoader : public Behaviour<DoubleLoader> {
 public:
  // Owned by the fixture and set right after AddComponent, before the first Update uses it.
  std::vector<int>* seen = nullptr;
  void Update() override {
    seen->push_back(Screens::ActiveNumber());
    Screens::Load(61);
    // Still 60: the request above is only noted until the frame ends.
    seen->push_back(Screens::ActiveNumber());
    // Asked for by name this time; it replaces the request for 61.
    Screens::Load("Third");
    enabled_once = true;
    SetEnabled(false);
  }
  bool enabled_once = false;
};

struct ScreenManagerTest : ::testing::Test {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  std::vector<int> seen;
  std::vector<int> loaded;

  // Only fills the table. No screen is loaded here, so each test picks the one it starts from.
  void SetUp() override {
    game.screens().Register(60, "First",
                            [this] { CreateGameObject("first").AddComponent<DoubleLoader>().seen = &seen; });
    game.screens().Register(61, "Second", [this] { CreateGameObject("second").AddComponent<Recorder>(&j, "second"); });
    game.screens().Register(62, "Third", [this] { CreateGameObject("third").AddComponent<Recorder>(&j, "third"); });
    game.screens().AddLoadedListener(nullptr, [this](int n) { loaded.push_back(n); });
  }
};

TEST_F(ScreenManagerTest, LoadsHappenAtTheEndOfTheFrameAndTheLastRequestWins) {
  // Loads at once, outside a frame, unlike the requests made in Update.
  game.screens().LoadNow(60);
  EXPECT_EQ(game.screens().activeScreenNumber(), 60);
  EXPECT_EQ(game.screens().activeScreenName(), "First");
  game.Step();
  EXPECT_THAT(seen, ElementsAre(60, 60)) << "a second load in the same frame still sees the old screen";
  EXPECT_EQ(game.screens().activeScreenNumber(), 62);
  EXPECT_EQ(game.world().Find("first"), nullptr);
  EXPECT_EQ(game.world().Find("second"), nullptr);
  EXPECT_NE(game.world().Find("third"), nullptr);
  // Screen 61 is missing, and so are entries from "second" in the journal: the earlier request was
  // dropped, not loaded and then replaced.
  EXPECT_THAT(loaded, ElementsAre(60, 62));
  EXPECT_THAT(j, ElementsAre("third.Awake", "third.OnEnable"));
}

TEST_F(ScreenManagerTest, LoadingKeepsSurvivorsAndDestroysTheRest) {
  game.screens().LoadNow(61);
  GameObject& keeper = CreateGameObject("keeper");
  keeper.AddComponent<Recorder>(&j, "keeper");
  DontDestroyOnLoad(keeper);
  // Clears the wake calls of "second" and "keeper", so the list below holds the change of screen
  // alone.
  j.clear();
  game.screens().LoadNow(62);
  // The old screen says its goodbyes before the new one wakes. The keeper writes nothing, being
  // neither disabled nor woken again.
  EXPECT_THAT(j, ElementsAre("second.OnDisable", "second.OnDestroy", "third.Awake", "third.OnEnable"));
  EXPECT_NE(game.world().Find("keeper"), nullptr);
  // Counts the registered screens, not the loaded ones.
  EXPECT_EQ(game.screens().screenCount(), 3);
}

TEST_F(ScreenManagerTest, UnknownScreensAreLoggedAndChangeNothing) {
  game.screens().LoadNow(61);
  game.screens().LoadScreen(99);
  game.screens().LoadScreen("Nowhere");
  game.Step();
  EXPECT_EQ(game.screens().activeScreenNumber(), 61);
  // One line for each request, whether by number or by name, while screen 61 stays active.
  EXPECT_THAT(game.log().errors(), ElementsAre("There is no screen 99", "There is no screen named \"Nowhere\""));
}

TEST_F(ScreenManagerTest, QuitEndsTheHeadlessRun) {
  game.screens().LoadNow(61);
  HeadlessDriver driver(game.engine());
  // Called before the run starts, so the request has to last until the driver looks at it.
  game.screens().Quit();
  EXPECT_EQ(driver.Run(100), 0);
}

}  // namespace
}  // namespace snail::test
