// Touch and click calls on the objects under a finger or the mouse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Journal = std::vector<std::string>;

// Writes "<frame> <label> <call>" for the touch and click calls and for Start.
class TouchLog : public Behaviour<TouchLog> {
 public:
  // The journal is borrowed, not owned, so it has to outlive the component.
  TouchLog(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  void Start() override { Note("Start"); }
  void OnTouchDown() override { Note("TouchDown"); }
  void OnTouchUp() override { Note("TouchUp"); }
  void OnMouseDown() override { Note("MouseDown"); }
  void OnMouseUp() override { Note("MouseUp"); }

 private:
  // The frame number is read when the call arrives, so an entry tells when the object was told,
  // not when the script asked for the input.
  void Note(const char* call) { journal_->push_back(std::to_string(Time::frameCount()) + " " + label_ + " " + call); }
  Journal* journal_;
  std::string label_;
};

// A round button of radius 20 at (100, 100).
struct ObjectTouch : ::testing::Test {
  // Declared before the game so that it is destroyed after it; the logs on the game's objects keep
  // a pointer to it.
  Journal j;
  HeadlessGame game;
  HeadlessDriver driver{game.engine()};
  // The script belongs to the driver. Tests queue their input by frame number first and then run
  // the frames with driver.Step, where the first step is frame 1.
  InputScript& script = driver.inputScript();
  GameObject* button = nullptr;

  void SetUp() override {
    game.LoadBuiltScreen(50, [&] {
      button = &CreateGameObject("button");
      button->transform().SetPosition({100, 100, 0});
      // The button is a trigger while the areas from MakeArea stay solid; touches reach both
      // kinds.
      button->AddComponent<CircleCollider2D>(20.0f).SetTrigger(true);
      button->AddComponent<TouchLog>(&j, "button");
    });
  }
  // Adds a solid 100 by 100 box around the button's centre, covering 50 to 150 on both axes, so a
  // touch at (100, 100) hits it together with the button.
  GameObject& MakeArea(const std::string& name) {
    GameObject& o = CreateGameObject(name);
    o.transform().SetPosition({100, 100, 0});
    o.AddComponent<BoxCollider2D>(Vector2{100, 100});
    o.AddComponent<TouchLog>(&j, name);
    return o;
  }
};

// The press is decided by where the finger lands: (105, 95) is about 7 units from the centre,
// inside the radius of 20. The release follows the finger to the object it pressed, so lifting
// finger 3 at (300, 300) in frame 4 still tells the button.
TEST_F(ObjectTouch, ATouchBeganOnTheButtonPressesItOnceAndReleasesItWhereverItIsLifted) {
  script.TouchBegin(1, 3, {105, 95})
      .TouchMove(2, 3, {300, 300})
      .Tap(2, 4, {500, 500})  // another finger, elsewhere
      .TouchEnd(4, 3, {300, 300})
      .TouchBegin(5, 5, {100, 100})
      .TouchCancel(6, 5);
  driver.Step(7);
  EXPECT_THAT(j, ElementsAre("1 button Start", "1 button TouchDown", "4 button TouchUp", "5 button TouchDown",
                             "6 button TouchUp"))
      << "a component gets its Start before its first touch; a cancelled touch releases too";
}

TEST_F(ObjectTouch, ATouchThatSlidesOntoTheButtonDoesNotPressIt) {
  // The touch begins about 283 units from the button, so nothing is pressed. Ending it on the
  // button therefore gives no TouchUp either.
  script.TouchBegin(1, 0, {300, 300}).TouchMove(2, 0, {100, 100}).TouchEnd(3, 0, {100, 100});
  driver.Step(4);
  EXPECT_THAT(j, ElementsAre("1 button Start"));
}

TEST_F(ObjectTouch, EveryObjectUnderTheTouchGetsTheCallOnceInTreeOrder) {
  GameObject& second = MakeArea("second");
  // Both of this object's areas contain the touched point, yet the journal expects a single
  // TouchDown from it.
  second.AddComponent<CircleCollider2D>(30.0f);  // a second area of the same object
  // Only the collider is off here, so the object still gets its Start but no touch. The inactive
  // object below gets neither.
  MakeArea("switched off").GetComponent<BoxCollider2D>()->SetEnabled(false);
  MakeArea("inactive").SetActive(false);
  // Re-enabling moves the button's area to the end of the physics world's list; tree order stays.
  button->GetComponent<CircleCollider2D>()->SetEnabled(false);
  button->GetComponent<CircleCollider2D>()->SetEnabled(true);
  // A tap is a press in the given frame and a release in the next, which is why the TouchUp
  // entries carry frame 2.
  script.Tap(1, 0, {100, 100});
  driver.Step(2);
  EXPECT_THAT(j, ElementsAre("1 button Start", "1 second Start", "1 switched off Start", "1 button TouchDown",
                             "1 second TouchDown", "2 button TouchUp", "2 second TouchUp"));
}

TEST_F(ObjectTouch, AClickUsesTheProjectorAndReleasesWhereverTheButtonComesUp) {
  // The projector turns screen points into world points: (10, 10) becomes (100, 100), the button's
  // centre.
  driver.input().SetScreenToWorld([](Vector2 screen) { return screen * 10; });
  // The first release maps to (500, 500), far off, and still reaches the button. The second click
  // is the reverse: it presses nothing, so coming up on the button in frame 5 reports nothing.
  script.MouseDown(1, {10, 10}).MouseUp(3, {50, 50}).MouseDown(4, {100, 100}).MouseUp(5, {10, 10});
  driver.Step(6);
  EXPECT_THAT(j, ElementsAre("1 button Start", "1 button MouseDown", "3 button MouseUp"))
      << "(100, 100) on the screen is (1000, 1000) in the world, away from the button";
}

TEST_F(ObjectTouch, WithoutAProjectorTouchesGoThroughTheMainCamera) {
  // A camera centred on the button, 100 world units high on a 1280x720 display: the screen's centre
  // is the button, and 7.2 pixels make one world unit.
  Display::Current().SetSize(1280, 720);
  GameObject& eye = CreateGameObject("eye");
  eye.SetTag(Camera::kMainCameraTag);
  eye.transform().SetPosition({100, 100, -10});
  // The size is half the visible height: 50 gives 100 units over 720 pixels.
  eye.AddComponent<Camera>().SetOrthographicSize(50);
  // The first tap is at pixel 748, world x = 115, and the second at pixel 820, world x = 125. The
  // button's edge lies between them at 120.
  script.Tap(1, 0, {640 + 7.2f * 15, 360}).Tap(3, 1, {640 + 7.2f * 25, 360});
  driver.Step(5);
  EXPECT_THAT(j, ElementsAre("1 button Start", "1 button TouchDown", "2 button TouchUp"))
      << "15 units right of the centre is on the button, 25 units is off it";
}

}  // namespace
}  // namespace snail::test
