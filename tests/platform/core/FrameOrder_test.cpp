// One whole tick, recorded: every phase of the frame in its order, with the component calls of each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// A system that writes "[Phase]" when its one phase runs.
template <FramePhase P>
class PhaseProbe final : public EngineSystem {
 public:
  explicit PhaseProbe(Journal* journal) : journal_(journal) {}
  void RegisterPhases(FramePhases& phases) override {
    phases.On(P, [this] { journal_->push_back("[" + std::string(FramePhaseName(P)) + "]"); });
  }

 private:
  Journal* journal_;
};

template <std::size_t... I>
void InstallProbes(Engine& engine, Journal* journal, std::index_sequence<I...>) {
  (engine.InstallSystem(std::make_unique<PhaseProbe<static_cast<FramePhase>(I)>>(journal)), ...);
}

// Writes "<label>.<call>" for everything the frame calls on it. In its second frame it destroys
// `doomed` from Update and asks for screen 51 from LateUpdate; its routine notes each resume.
class TickLog : public Behaviour<TickLog> {
 public:
  TickLog(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void Start() override {
    Note("Start");
    StartCoroutine(Resumes());
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (doomed && Time::frameCount() == 2) snail::Destroy(*doomed);
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (loadsNext && Time::frameCount() == 2) Screens::Load(51);
  }
  void OnTouchDown() override { Note("TouchDown"); }
  void OnTriggerEnter2D(Collider2D&) override { Note("TriggerEnter"); }
  void OnDestroy() override { Note("OnDestroy"); }

  GameObject* doomed = nullptr;
  bool loadsNext = false;

 private:
  Routine Resumes() {
    for (;;) {
      co_await wait::frame();
      Note("routine");
    }
  }
  void Note(const char* call) { journal_->push_back(label_ + "." + call); }
  Journal* journal_;
  std::string label_;
};

// A body beside a trigger area, a doomed object and a second screen. The first frame runs the
// Starts; before the second the body is moved into the area and a finger goes down on it, and the
// second is recorded, twice as long as a physics step so that two steps run in it.
TEST(FrameOrder, OneTickRunsItsPhasesInTheEnginesOrder) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  game.screens().Register(51, "Next", [&] { CreateGameObject("next").AddComponent<TickLog>(&j, "next"); });
  GameObject* body = nullptr;
  game.LoadBuiltScreen(50, [&] {
    body = &CreateGameObject("body");
    body->AddComponent<Rigidbody2D>();
    body->AddComponent<CircleCollider2D>(10.0f);
    TickLog& log = body->AddComponent<TickLog>(&j, "body");
    log.loadsNext = true;
    GameObject& area = CreateGameObject("area");
    area.transform().SetPosition({200, 0, 0});
    area.AddComponent<BoxCollider2D>(Vector2{40, 40}).SetTrigger(true);
    log.doomed = &CreateGameObject("doomed");
    log.doomed->AddComponent<TickLog>(&j, "doomed");
  });
  game.Step();
  // The engine's own systems join before the probes, so each phase's probe writes last.
  InputSystem& input = game.engine().System<InputSystem>();
  InstallProbes(game.engine(), &j, std::make_index_sequence<kFramePhaseCount>());
  body->transform().SetPosition({200, 0, 0});
  // No camera: screen pixels are world points.
  input.QueueEvent(InputEvent::FingerDown(0, {200, 0}));
  j.clear();

  game.engine().Tick(2 * Time::fixedDeltaTime());

  EXPECT_THAT(j, ElementsAre(  // input, then the answers and the clocks of sound and clips
                     "body.TouchDown", "[ReadInput]", "[PollHttp]", "[AdvanceAudio]", "[AdvanceClips]",
                     // two physics steps; the trigger events follow the step that began the overlap
                     "body.FixedUpdate", "doomed.FixedUpdate", "[FixedUpdate]", "body.TriggerEnter", "[PhysicsStep]",
                     "body.FixedUpdate", "doomed.FixedUpdate", "[FixedUpdate]", "[PhysicsStep]",
                     // the frame's game code
                     // (an object queued for destruction gets no more calls; its routines run until it goes)
                     "body.Update", "[Update]", "body.routine", "doomed.routine", "[Routines]", "body.LateUpdate",
                     "[LateUpdate]", "[Draw]",
                     // end of frame: what was destroyed goes, then the next screen replaces this one
                     "doomed.OnDestroy", "[Destroy]", "body.OnDestroy", "next.Awake", "[ScreenLoad]", "[PresentAudio]",
                     "[EndOfFrame]"));
}

// The backend replaces the offline HTTP client with its own: the old one must poll no more.
TEST(FrameOrder, ASystemThatIsReplacedTakesItsPhaseCallsWithIt) {
  Journal first, second;
  HeadlessGame game;
  game.engine().InstallSystem(std::make_unique<PhaseProbe<FramePhase::PollHttp>>(&first));
  game.Step();
  game.engine().InstallSystem(std::make_unique<PhaseProbe<FramePhase::PollHttp>>(&second));
  game.Step(2);
  EXPECT_THAT(first, ElementsAre("[PollHttp]"));
  EXPECT_THAT(second, ElementsAre("[PollHttp]", "[PollHttp]"));
}

}  // namespace
}  // namespace snail::test
