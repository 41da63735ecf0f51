// Trigger reports: one enter and one exit per overlap, also when an area is switched off,
// deactivated or destroyed while a body is inside, in a fixed order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Journal = std::vector<std::string>;

enum class Shape { Circle, Box };

// Writes "<label> enter <other object>", "<label> exit <other object>" and "<label> destroyed".
class TriggerLog : public Behaviour<TriggerLog> {
 public:
  // The journal is borrowed and has to outlive the component.
  TriggerLog(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void OnTriggerEnter2D(Collider2D& other) override { journal_->push_back(label_ + " enter " + other.name()); }
  void OnTriggerExit2D(Collider2D& other) override { journal_->push_back(label_ + " exit " + other.name()); }
  void OnDestroy() override { journal_->push_back(label_ + " destroyed"); }

 private:
  Journal* journal_;
  std::string label_;
};

// Switches an area off as soon as its object is told of an enter.
class SwitchOffOnEnter : public Behaviour<SwitchOffOnEnter> {
 public:
  explicit SwitchOffOnEnter(Collider2D* area) : area_(area) {}
  // Runs in the middle of the physics world's reporting, so the exit this causes is nested inside
  // the enter report.
  void OnTriggerEnter2D(Collider2D&) override { area_->SetEnabled(false); }

 private:
  Collider2D* area_;
};

// A snail body (circle of radius 10) and a trigger box 40 wide centred at x = 100.
struct TriggerTest : ::testing::Test {
  Journal j;  // outlives the game, whose shutdown still reports
  HeadlessGame game;
  // These pointers belong to the current screen. Loading screen 50 again runs the builder again
  // and sets them to new objects; copies taken earlier are then stale.
  Rigidbody2D* body = nullptr;
  GameObject* snail = nullptr;
  GameObject* gate = nullptr;
  BoxCollider2D* gateArea = nullptr;

  void SetUp() override {
    game.LoadBuiltScreen(50, [&] {
      snail = &CreateGameObject("snail");
      body = &snail->AddComponent<Rigidbody2D>();
      // The snail's circle is enabled before the gate's box, and that order decides who hears
      // first: the snail's reports come before the gate's.
      snail->AddComponent<CircleCollider2D>(10.0f);
      snail->AddComponent<TriggerLog>(&j, "snail");
      gate = &CreateGameObject("gate");
      gate->transform().SetPosition({100, 0, 0});
      gateArea = &gate->AddComponent<BoxCollider2D>(Vector2{40, 40});
      gateArea->SetTrigger(true);
      gate->AddComponent<TriggerLog>(&j, "gate");
    });
  }
  void PlaceSnail(float x) { snail->transform().SetPosition({x, 0, 0}); }
};

TEST_F(TriggerTest, ABodyCrossingATriggerReportsOneEnterAndOneExitToBothSides) {
  // The box reaches from 80 to 120 and the snail adds its radius of 10 on both sides, which gives
  // 70 and 130. After 40 steps the snail is at 200, well out.
  body->SetVelocity({300, 0});  // 5 units a step: inside from x = 70 to x = 130
  game.Step(40);
  EXPECT_THAT(j, ElementsAre("snail enter gate", "gate enter snail", "snail exit gate", "gate exit snail"));
  // The world must also forget the pair, or a later overlap of the two could go unreported.
  EXPECT_EQ(game.engine().System<PhysicsWorld>().overlapCount(), 0u);
}

TEST_F(TriggerTest, SwitchingTheTriggerOffWithTheBodyInsideCountsAsLeaving) {
  PlaceSnail(100);
  game.Step();
  j.clear();
  // No step follows before the check: switching the area off sends the exits from within this
  // call.
  gateArea->SetEnabled(false);
  EXPECT_THAT(j, ElementsAre("snail exit gate", "gate exit snail")) << "at once, to both sides";
  j.clear();
  // Further steps must not report the same exit a second time.
  game.Step(3);
  EXPECT_THAT(j, IsEmpty());
  gateArea->SetEnabled(true);
  game.Step(3);
  EXPECT_THAT(j, ElementsAre("snail enter gate", "gate enter snail")) << "a new overlap";
}

TEST_F(TriggerTest, DeactivatingOneSideReportsTheExitToTheOtherOnly) {
  PlaceSnail(100);
  game.Step();
  j.clear();
  // The gate's own log stays silent because its object is inactive by the time the exit is told.
  gate->SetActive(false);
  EXPECT_THAT(j, ElementsAre("snail exit gate"));
}

TEST_F(TriggerTest, DestroyingEitherSideReportsTheExitToTheSurvivorWhileTheColliderStillExists) {
  for (bool destroyGate : {true, false}) {
    SCOPED_TRACE(destroyGate ? "gate destroyed" : "snail destroyed");
    j.clear();
    // Destroying a side leaves the fixture's pointers useless for the next round, so each round
    // builds its own objects.
    game.screens().LoadNow(50);  // a fresh screen from SetUp's builder
    PlaceSnail(100);
    game.Step();
    // Drops the enters and also the "destroyed" entries that the old screen's objects wrote while
    // being replaced.
    j.clear();
    Destroy(destroyGate ? *gate : *snail);
    // The destruction is carried out by this step. The exit comes before "destroyed", so the
    // survivor can still ask the other collider for its name.
    game.Step();
    if (destroyGate)
      EXPECT_THAT(j, ElementsAre("snail exit gate", "gate destroyed"));
    else
      EXPECT_THAT(j, ElementsAre("gate exit snail", "snail destroyed"));
    j.clear();
    game.Step(3);
    EXPECT_THAT(j, IsEmpty());
    EXPECT_EQ(game.engine().System<PhysicsWorld>().overlapCount(), 0u);
  }
}

TEST_F(TriggerTest, OverlapsBegunInOneStepAreReportedInTheOrderTheirCollidersWereEnabled) {
  // This body has no log of its own, so its overlap shows only through the gate. Its circle is
  // enabled last, and its report comes last.
  GameObject& second = CreateGameObject("second");
  second.AddComponent<Rigidbody2D>();
  second.AddComponent<CircleCollider2D>(10.0f);
  second.transform().SetPosition({100, 5, 0});
  PlaceSnail(100);
  game.Step();
  EXPECT_THAT(j, ElementsAre("snail enter gate", "gate enter snail", "gate enter second"))
      << "two bodies never report to each other: both are solid";
}

TEST_F(TriggerTest, AnAreaSwitchedOffDuringItsEnterReportTellsTheExitOnlyToTheSidesThatHeardTheEnter) {
  // Added after the log, so the snail's enter is written before the circle is switched off. The
  // exit then goes out at once, while the gate's enter is still to come, and that enter is
  // dropped.
  snail->AddComponent<SwitchOffOnEnter>(snail->GetComponent<CircleCollider2D>());
  PlaceSnail(100);
  game.Step(3);
  EXPECT_THAT(j, ElementsAre("snail enter gate", "snail exit gate")) << "the gate never heard of the snail";
  EXPECT_EQ(game.engine().System<PhysicsWorld>().overlapCount(), 0u);
}

TEST_F(TriggerTest, StaticAreasNeverReportToEachOther) {
  // Without an active body the snail's circle counts as static, although it lies inside the gate.
  body->SetEnabled(false);
  PlaceSnail(100);
  game.Step(2);
  EXPECT_THAT(j, IsEmpty()) << "a trigger needs a body on at least one side";
  // Nothing moves between the steps: the overlap starts to count as soon as one side has a body.
  body->SetEnabled(true);
  game.Step();
  EXPECT_THAT(j, ElementsAre("snail enter gate", "gate enter snail"));
}

TEST_F(TriggerTest, AnAreaPutUnderABodysObjectReportsAsThatBodysFromTheNextStep) {
  // Moves the snail out of the way, so that only the pebble and the gate overlap.
  PlaceSnail(-500);
  GameObject* pebble = &CreateGameObject("pebble");
  pebble->transform().SetPosition({100, 0, 0});
  pebble->AddComponent<CircleCollider2D>(5.0f);
  game.Step(2);
  EXPECT_THAT(j, IsEmpty()) << "two static areas";
  // The second argument keeps the pebble where it is in the world, at x = 100, although its new
  // parent is at -500. Only the body it belongs to changes.
  pebble->transform().SetParent(&snail->transform(), true);
  game.Step();
  // The snail's log hears nothing: reports go to the collider's own object, not to the object that
  // holds the body.
  EXPECT_THAT(j, ElementsAre("gate enter pebble"));
  j.clear();
  // Removes the body component only; the snail and the pebble under it stay.
  Destroy(*body);
  game.Step(2);
  EXPECT_THAT(j, ElementsAre("gate exit pebble")) << "static again";
}

TEST_F(TriggerTest, AreasPassedInOneStepAreEnteredInTheOrderTheBodyMetThem) {
  // The gate (x = 100) was enabled before the post (x = 40); one step of 500 passes both.
  GameObject& post = CreateGameObject("post");
  // The post covers 38 to 42 and was enabled after the gate. Going right it is met first all the
  // same, so the order of enabling can't explain the expected result.
  post.transform().SetPosition({40, 0, 0});
  post.AddComponent<BoxCollider2D>(Vector2{4, 40}).SetTrigger(true);
  post.AddComponent<TriggerLog>(&j, "post");
  for (float direction : {1.0f, -1.0f}) {
    SCOPED_TRACE(direction > 0 ? "rightwards" : "leftwards");
    // The steps run from -200 to 300 and from 340 to -160; both pass the two areas completely and
    // end outside them.
    PlaceSnail(direction > 0 ? -200 : 340);
    game.Step();
    // Whatever the jump to the starting place caused is dropped before the measured step.
    j.clear();
    // Speeds are per second and a step is 1/60 s, so 500 units a step need a speed of 30,000.
    body->SetVelocity({direction * 500 * 60, 0});
    game.Step();
    // The body stands still for the next step, so the exits come from where it already is and not
    // from another sweep.
    body->SetVelocity({});
    const std::string first = direction > 0 ? "post" : "gate", second = direction > 0 ? "gate" : "post";
    EXPECT_THAT(j, ElementsAre("snail enter " + first, first + " enter snail", "snail enter " + second,
                               second + " enter snail"));
    j.clear();
    game.Step();
    // Two areas with two sides each give four exits; their order is left open.
    EXPECT_EQ(j.size(), 4u) << "both left on the next step";
  }
}

// A body moving `perStep` units each physics step towards a trigger `width` units wide.
struct Crossing {
  Shape body;
  float perStep;
  float width;
  friend void PrintTo(const Crossing& c, std::ostream* os) {
    *os << (c.body == Shape::Circle ? "circle" : "box") << " at " << c.perStep << " through " << c.width;
  }
};

class FastCrossing : public TriggerTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(FastCrossing, ABodyThatPassesATriggerWithinOneStepStillEntersAndLeavesItOnce) {
  const Crossing& c = GetParam();
  // The box is as wide as the circle it replaces, so the distances below hold for both shapes.
  if (c.body == Shape::Box) {
    snail->GetComponent<CircleCollider2D>()->SetEnabled(false);
    snail->AddComponent<BoxCollider2D>(Vector2{20, 20});
  }
  // The gate's box is 40 wide, so width 60 needs a scale of 1.5 and width 1 a scale of 0.025.
  gate->transform().SetLocalScale({c.width / 40, 1, 1});
  // Starts clear of the gate, a fraction of a step off a whole number of steps, so no step ends on it.
  PlaceSnail(100 - c.width / 2 - 10 - 2.37f * c.perStep - 0.5f);
  game.Step();
  j.clear();
  body->SetVelocity({c.perStep * 60, 0});
  // Contact begins a little over 2.37 steps away, so the third step reaches it. Stopping at the
  // first report keeps the exit, due on a later step, out of the check that follows; 8 only bounds
  // a failing run.
  for (int step = 0; step < 8 && j.empty(); ++step) game.Step();
  // (The box's reports come second: it was enabled after the gate.)
  ASSERT_THAT(j, UnorderedElementsAre("snail enter gate", "gate enter snail"));
  j.clear();
  // From first touch to clear takes the width plus the body's 20 units; 40 leaves room, and the 2
  // makes up for the fraction cut off. Width 1 at 5 a step runs 8 + 2 = 10 steps, or 50 units, for
  // the 21 needed.
  game.Step(static_cast<int>((c.width + 40) / c.perStep) + 2);
  EXPECT_THAT(j, UnorderedElementsAre("snail exit gate", "gate exit snail"));
}

// Gives 2 × 5 × 2 = 20 cases. At 5 units a step the body spends several steps inside even the thin
// gate. From 215 on, one step is longer than the 80 units of contact at width 60, so a check of
// end positions alone could miss both gates.
std::vector<Crossing> SpeedsTimesWidths() {
  std::vector<Crossing> cases;
  for (Shape shape : {Shape::Circle, Shape::Box})
    for (float perStep : {5.0f, 61.0f, 215.0f, 500.0f, 5000.0f})
      for (float width : {1.0f, 60.0f}) cases.push_back({shape, perStep, width});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndWidths, FastCrossing, ::testing::ValuesIn(SpeedsTimesWidths()),
                         [](const auto& tested) {
                           const Crossing& c = tested.param;
                           // Test names may hold only letters, digits and underscores and must
                           // differ, hence the whole numbers: "CircleAt61Through60". Two widths
                           // that differ only after the decimal point would clash.
                           return std::string(c.body == Shape::Circle ? "Circle" : "Box") + "At" +
                                  std::to_string(static_cast<int>(c.perStep)) + "Through" +
                                  std::to_string(static_cast<int>(c.width));
                         });

}  // namespace
}  // namespace snail::test
