// Routines: when each wait resumes, nesting, order, and how routines end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;

// Starts routines on a bare Host component, steps the game and compares the marks they leave with
// the expected order or frame. The fixture loads a screen holding one host. The routines are
// lambdas that write to the fixture's log or to local counters, and they advance only while the
// game is stepped, apart from the part before their first wait.
class Host : public Behaviour<Host> {};

// Counts its live instances, to show a routine's locals are destroyed with it.
struct Tracked {
  explicit Tracked(int* live) : live_(live) { ++*live_; }
  // A copy would count down in its destructor without having counted up.
  Tracked(const Tracked&) = delete;
  ~Tracked() { --*live_; }
  int* live_;
};

struct RoutineTest : ::testing::Test {
  HeadlessGame game;
  // Points into screen 50, so it must not be used once another screen has replaced that one.
  Host* host = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    game.LoadBuiltScreen(50, [&] { host = &CreateGameObject("host").AddComponent<Host>(); });
  }
  // The frame (since the start of the test) in which each mark was written.
  std::int64_t frame() const { return Time::frameCount(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
  auto r = [&]() -> Routine {
    log.push_back("before");
    co_await wait::frame();
    log.push_back("after");
  };
  host->StartCoroutine(r());
  EXPECT_THAT(log, ElementsAre("before"));
  game.Step();
  EXPECT_THAT(log, ElementsAre("before", "after"));
}

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
  game.Step(3);  // start mid-run, so the clock is not at zero
  const std::int64_t start = frame();
  bool flag = false;
  std::vector<std::pair<std::string, std::int64_t>> resumed;
  auto note = [&](std::string what) { resumed.emplace_back(std::move(what), frame() - start); };

  // A lambda routine keeps its captures in the closure, so the closure must outlive the routine.
  auto waits = [&]() -> Routine {
    co_await wait::frame();
    note("frame");
    co_await wait::seconds(0.5f);
    note("half a second");
    // A wait of zero seconds still takes one frame, from 31 to 32.
    co_await wait::seconds(0);
    note("zero seconds");
    co_await wait::until([&] { return flag; });
    note("until");
    // Unlike the zero wait, a condition that already holds costs no frame: both marks fall on
    // frame 38.
    co_await wait::until([] { return true; });
    note("until already true");
    co_await wait::whileTrue([&] { return flag; });
    note("while");
  };
  host->StartCoroutine(waits());
  // Stops at frame 32, after the third mark. Five more frames with the flag down reach 37, so the
  // flag set there is first seen in frame 38. Three frames later it is 41, and the cleared flag
  // ends the last wait in 42.
  game.StepUntil([&] { return resumed.size() == 3; });
  game.Step(5);
  flag = true;  // set before the frame 38 frames after the start
  game.Step();
  game.Step(3);
  flag = false;
  game.Step();
  EXPECT_THAT(resumed, ElementsAre(std::pair<std::string, std::int64_t>{"frame", 1},
                                   std::pair<std::string, std::int64_t>{"half a second", 31},
                                   std::pair<std::string, std::int64_t>{"zero seconds", 32},
                                   std::pair<std::string, std::int64_t>{"until", 38},
                                   std::pair<std::string, std::int64_t>{"until already true", 38},
                                   std::pair<std::string, std::int64_t>{"while", 42}));
}

TEST_F(RoutineTest, ANestedRoutineResumesItsCallerWhenItEnds) {
  auto inner = [&]() -> Routine {
    log.push_back("inner starts " + std::to_string(frame()));
    co_await wait::frame();
    co_await wait::frame();
    log.push_back("inner ends " + std::to_string(frame()));
  };
  auto outer = [&]() -> Routine {
    log.push_back("outer starts " + std::to_string(frame()));
    // Awaited directly, the inner routine runs as a part of this one; below it is started as a
    // routine of its own and awaited through its handle. Either way the caller goes on in the very
    // frame the inner one ends.
    co_await inner();
    log.push_back("outer goes on " + std::to_string(frame()));
    RoutineHandle started = host->StartCoroutine(inner());
    co_await started;
    log.push_back("outer ends " + std::to_string(frame()));
  };
  host->StartCoroutine(outer());
  game.Step(6);
  // Two frame waits take the first inner routine from 0 to 2, and the second from 2 to 4.
  EXPECT_THAT(log, ElementsAre("outer starts 0", "inner starts 0", "inner ends 2", "outer goes on 2", "inner starts 2",
                               "inner ends 4", "outer ends 4"));
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyStarted) {
  // The name is taken by value, so it is kept with the routine; a reference to the temporary made
  // from "a" would dangle after the first wait.
  auto r = [&](std::string name) -> Routine {
    for (int i = 0; i < 2; ++i) {
      co_await wait::frame();
      log.push_back(name);
    }
  };
  host->StartCoroutine(r("a"));
  GameObject& other = CreateGameObject("other");
  // Starting "b" on another object between two routines of the same host shows that the order is
  // by start and not grouped by owner.
  other.AddComponent<Host>().StartCoroutine(r("b"));
  host->StartCoroutine(r("c"));
  game.Step(2);
  EXPECT_THAT(log, ElementsAre("a", "b", "c", "a", "b", "c"));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnersDestructionOrDeactivationButNotDisabling) {
  int live = 0;
  int ticks = 0;
  auto r = [&]() -> Routine {
    Tracked local(&live);
    for (;;) {
      co_await wait::frame();
      ++ticks;
    }
  };
  host->StartCoroutine(r());
  host->SetEnabled(false);
  game.Step(2);
  EXPECT_EQ(ticks, 2) << "a disabled component's routines keep running";

  host->gameObject().SetActive(false);
  EXPECT_EQ(live, 0) << "deactivation ends them, with their locals";
  game.Step();
  EXPECT_EQ(ticks, 2);

  host->gameObject().SetActive(true);
  host->StartCoroutine(r());
  // Exactly one: switching the object on again does not bring back the routine that ended with its
  // deactivation.
  EXPECT_EQ(live, 1);
  Destroy(host->gameObject());
  game.Step();
  EXPECT_EQ(live, 0);
  EXPECT_EQ(game.engine().routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
  auto r = [&]() -> Routine {
    co_await wait::frame();
    // The routine is running while it asks for its own end, so its locals must stay alive until it
    // next waits; hence the line after this still runs.
    host->gameObject().SetActive(false);
    log.push_back("still running after deactivation");
    co_await wait::frame();
    log.push_back("never");
  };
  host->StartCoroutine(r());
  game.Step(3);
  EXPECT_THAT(log, ElementsAre("still running after deactivation"));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEndedAndTheGameGoesOn) {
  auto bad = [&]() -> Routine {
    // Waiting first makes the error come out of a resume inside the frame and not out of
    // StartCoroutine.
    co_await wait::frame();
    throw std::runtime_error("boom");
  };
  auto good = [&]() -> Routine {
    for (int i = 0; i < 3; ++i) co_await wait::frame();
    log.push_back("good ended");
  };
  // Started ahead of the good one, so the failure comes first in the frame and must not keep the
  // other from being resumed.
  host->StartCoroutine(bad());
  host->StartCoroutine(good());
  game.Step(4);
  EXPECT_THAT(game.log().errors(), ElementsAre("A routine ended with an error: boom"));
  EXPECT_THAT(log, ElementsAre("good ended"));
}

TEST_F(RoutineTest, AScreenLoadEndsRoutinesExceptOnSurvivingObjects) {
  int survivorTicks = 0, screenTicks = 0;
  // Captures nothing and takes the counter as a parameter, which is kept with the routine, so the
  // two routines count apart.
  auto r = [](int* ticks) -> Routine {
    for (;;) {
      co_await wait::frame();
      ++*ticks;
    }
  };
  GameObject& keeper = CreateGameObject("keeper");
  DontDestroyOnLoad(keeper);
  keeper.AddComponent<Host>().StartCoroutine(r(&survivorTicks));
  host->StartCoroutine(r(&screenTicks));
  game.Step();
  game.LoadBuiltScreen(51, [] { CreateGameObject("next"); });
  game.Step(2);
  EXPECT_EQ(screenTicks, 1);
  // One frame before the load and two after it make 3; the host's routine had only the first.
  EXPECT_EQ(survivorTicks, 3);
  EXPECT_NE(game.world().Find("keeper"), nullptr);
  EXPECT_EQ(game.world().Find("host"), nullptr);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  host->gameObject().SetActive(false);
  auto r = [&]() -> Routine {
    log.push_back("ran");
    co_return;
  };
  RoutineHandle h = host->StartCoroutine(r());
  EXPECT_FALSE(h);
  // The call r() was made before the refusal, so making a routine runs none of its body; that
  // begins in StartCoroutine.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(game.log().HasPart("inactive"));
}

}  // namespace
}  // namespace snail::test
