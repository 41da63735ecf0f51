// The lane controls on the real race screen, driven by touches: the bar decision, taps, charging,
// hiding, the colour wheel, and the forced actions of the pulse receiver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "art/sound/SoundBank.h"
#include "audio/SoundPlayer.h"
#include "common/SnailAnimState.h"
#include "controls/PieChartMeshController.h"
#include "platform/anim/Clip.h"
#include "platform/render/Image.h"
#include "platform/util/Vibration.h"
#include "support/race/HazardRace.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

using Mode = PlayerSlot::ControllerType;

// Plays a race through simulated touches and fixed frame steps, then reads the state of the bar,
// button, wheel, pulse receiver and snail. A lane begins with its bar, and the first press is
// spent on stopping it, so tests of the button or wheel first call PassBarWithWhite, which leaves
// the snail idle. From there a press sends pulses, a bonus swaps the button for the wheel, and a
// forced action locks the receiver until it is over. Step counts matter throughout: many checks
// hold only within a certain window of frames.
class LaneControls : public RaceFixture {
 protected:
  // Steps until the snail's forced action is over and the receiver is free again.
  void StepUntilUnlocked(int lane) {
    // Gives up after 300 steps instead of hanging. The assertion leaves only this helper; the
    // calling test is marked failed but runs on.
    ASSERT_TRUE(game.StepUntil([&] { return !receiver(lane).isLocked; }, 300));
  }
};

TEST(BarZones, WhiteThenRedThenGreenWithInclusiveUpperEnds) {
  // Takes the limits from the layout, so the test follows when the zones are resized.
  const float white = RaceLayout::kBarWhiteFill, red = RaceLayout::kBarRedFill;
  using C = BarBehaviour::BarColors;
  EXPECT_EQ(BarBehaviour::ZoneOf(0, white, red), C::White);
  // Zone limits are fills, while the first argument runs from 0 to 1 over a gauge of 0.38, hence
  // the division. The exact limit still belongs to the lower zone, and 1e-4 more is already in the
  // next.
  EXPECT_EQ(BarBehaviour::ZoneOf(white / 0.38f, white, red), C::White);
  EXPECT_EQ(BarBehaviour::ZoneOf(white / 0.38f + 1e-4f, white, red), C::Red);
  EXPECT_EQ(BarBehaviour::ZoneOf(red / 0.38f, white, red), C::Red);
  EXPECT_EQ(BarBehaviour::ZoneOf(red / 0.38f + 1e-4f, white, red), C::Green);
  EXPECT_EQ(BarBehaviour::ZoneOf(1, white, red), C::Green);
}

TEST_F(LaneControls, TheFirstPressStopsTheBarAndItsColourDecidesTheOpeningMove) {
  struct Case {
    float knobDegrees;
    SnailAnimState move;
    int direction;  // of the snail's travel once the move is over
  };
  // One knob angle for each zone: green gives the fart, red the sneeze and white no move. Every
  // case starts a new race, since a bar decides only once.
  for (Case c :
       {Case{134, SnailAnimState::Fart, +1}, Case{67, SnailAnimState::Sneeze, -1}, Case{10, SnailAnimState::Idle, 0}}) {
    SCOPED_TRACE(c.knobDegrees);
    StartRace();
    // The knob is held still before the step, so the press meets a known colour instead of
    // wherever the swing has got to.
    HoldKnobAt(0, c.knobDegrees);
    game.Step();
    const float start = x(0);
    Tap(0);
    EXPECT_EQ(slot(0).CurrentControllerType, Mode::Button);
    EXPECT_FALSE(bar(0).isActive());
    EXPECT_EQ(anim(0).currentAnimState, c.move);
    EXPECT_FALSE(receiver(0).FirstPressHappened);  // the bar's press is no pulse
    StepUntilUnlocked(0);
    // The lock ends with the animation, but the snail is still coasting; these steps let it cover
    // its distance before it is measured.
    game.Step(120);
    const float moved = x(0) - start;
    if (c.direction == 0) {
      EXPECT_FLOAT_EQ(moved, 0);
    } else if (c.direction > 0) {
      // A single tap carries the snail about 82 units, so 18 taps make nearly 1500; the limit of
      // 1000 leaves room below that.
      EXPECT_GT(moved, 1000);  // a fart of (1 − 0.6) × 0.4 × 2000: about 18 taps
    } else {
      EXPECT_LT(moved, -500);  // a sneeze of (1.6 − 0.5) × 160 back
    }
  }
}

TEST_F(LaneControls, TheFartPushLandsAtFrame93OfItsAnimation) {
  StartRace();
  PassBarWithWhite(0);
  receiver(0).ForceSnail(ButtonPulseReceiver::ExternalSnailAction::Fart, 1);
  EXPECT_TRUE(receiver(0).isLocked);
  // A second forced action during the first is dropped, not queued.
  receiver(0).ForceSnail(ButtonPulseReceiver::ExternalSnailAction::Sneeze, 1);
  const float start = x(0);
  // Stops on the very step that shows frame 93. The snail has not moved yet, so the whole
  // animation before it must be free of any push; the speed appears within the next three steps.
  ASSERT_TRUE(game.StepUntil([&] { return anim(0).CurrentFrameNumber == 93; }, 120));
  EXPECT_FLOAT_EQ(x(0), start);
  game.Step(3);
  // A positive speed also tells that the fart is the action being played and not the sneeze
  // requested after it.
  EXPECT_GT(vx(0), 1000);
  StepUntilUnlocked(0);
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Idle);
  game.Step(300);
  // 20000 force units for one step: about 9000 units on this field's bodies, nothing backwards.
  EXPECT_GT(x(0) - start, 8000);
}

TEST_F(LaneControls, AShortTapIsOnePulseForward) {
  StartRace();
  PassBarWithWhite(0);
  const float start = x(0);
  // The bar is already gone, so this press reaches the button and counts as the receiver's first
  // pulse.
  Tap(0);
  EXPECT_TRUE(receiver(0).FirstPressHappened);
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Forward);
  game.Step(36);  // the forward move (15 clip frames, half a second) has returned to idle
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Idle);
  game.Step(200);
  // Measured long after the animation has ended, because the snail goes on sliding from the one
  // push.
  EXPECT_NEAR(x(0) - start, 82, 4);
}

TEST_F(LaneControls, HoldingChargesThenFiresTheFullChargeAgainAndAgain) {
  StartRace();
  PassBarWithWhite(0);
  int breaks = 0;
  // The state of the previous frame is kept so that only the entry into Breaking is counted; a
  // break lasting several frames still counts as one.
  SnailAnimState last = SnailAnimState::Idle;
  PressButton(0);
  bool charged = false;
  for (int frame = 0; frame < 200; ++frame) {
    game.Step();
    const SnailAnimState now = anim(0).currentAnimState;
    if (now == SnailAnimState::Charging) charged = true;
    if (now == SnailAnimState::Breaking && last != SnailAnimState::Breaking) ++breaks;
    last = now;
  }
  EXPECT_TRUE(charged);
  // 0.4 s of single frames, then two frames per step to 0.65 s, three when it fires: about 58
  // frames to the first break, about 47 between the later ones.
  EXPECT_EQ(breaks, 3);
  ReleaseButton(0);
  game.Step(2);
  EXPECT_FALSE(receiver(0).isPressed);
}

TEST_F(LaneControls, StayingReleasedHidesTheSnailAndTheNextPressUnhidesIt) {
  StartRace();
  game.Step(120);
  EXPECT_FALSE(snail(0).isHidden);  // before the first pulse no wait hides it
  PassBarWithWhite(0);
  Tap(0);
  // The two checks bracket the wait: still visible 38 steps after the tap, hidden by step 44. A
  // change to the hiding delay or to the length of a tap moves this window.
  game.Step(38);
  EXPECT_FALSE(snail(0).isHidden);
  game.Step(6);
  EXPECT_TRUE(snail(0).isHidden);
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Hide);
  // One press does both: it brings the snail out and pushes it forward, so no second tap is needed
  // to get going.
  PressButton(0);
  game.Step(2);
  EXPECT_FALSE(snail(0).isHidden);
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Forward);
}

TEST_F(LaneControls, OnlyTheFingerThatPressedReleasesTheButton) {
  StartRace();
  PassBarWithWhite(0);
  // The second argument is the finger's number, which the button has to remember until that finger
  // is lifted.
  PressButton(0, 4);
  game.Step(2);
  // Another finger goes down and up while the first still holds. Finger 4 is later lifted at this
  // same point, so only the number can tell the two releases apart.
  Down(5, {640, 600});
  game.Step();
  Up(5, {640, 600});
  game.Step(2);
  EXPECT_TRUE(receiver(0).isPressed);
  // The drawn button is checked beside the receiver, since the picture and the input state could
  // drift apart.
  EXPECT_EQ(slot(0).MyButtonController->myClipMovieClip->currentFrame(), ButtonController::kPressedFrame);
  Up(4, {640, 600});  // lifted anywhere on the screen
  game.Step(2);
  EXPECT_FALSE(receiver(0).isPressed);
  EXPECT_EQ(slot(0).MyButtonController->myClipMovieClip->currentFrame(), ButtonController::kReleasedFrame);
}

TEST_F(LaneControls, TwoPeoplePressTheirOwnButtonsInTheSameFrame) {
  RaceSetup setup;
  setup.players = 2;
  StartRace(setup);
  PassBarWithWhite(0);
  PassBarWithWhite(1);
  // No step is run between these two calls, so neither press may swallow the other.
  PressButton(0, 0);
  PressButton(1, 1);
  game.Step(2);
  EXPECT_TRUE(receiver(0).isPressed);
  EXPECT_TRUE(receiver(1).isPressed);
  // Lifting one player's finger must free that lane alone; the other keeps its press.
  ReleaseButton(1, 1);
  game.Step(2);
  EXPECT_TRUE(receiver(0).isPressed);
  EXPECT_FALSE(receiver(1).isPressed);
}

TEST_F(LaneControls, AWheelBonusTurnsTheLaneToTheWheelAndAStopTurnsItBack) {
  StartRace();
  PassBarWithWhite(0);
  slot(0).WheelBonus();
  // Leaves time for the swap to finish: the wheel has come in along x and the button has gone down
  // along y.
  game.Step(40);
  EXPECT_EQ(slot(0).CurrentControllerType, Mode::Wheel);
  EXPECT_TRUE(wheel(0).isSpinning);
  const Vector3 in = wheel(0).transform().position();
  EXPECT_FLOAT_EQ(in.x, Places(0).wheelIn.x);
  EXPECT_FLOAT_EQ(slot(0).MyButtonController->transform().position().y, Places(0).buttonDown.y);

  // Hold the dial a quarter turn clockwise from up: green, a fart.
  wheel(0).rotationSpeed = 0;
  // The dial's angle counts anticlockwise, so 270 is 360 − 270 = 90 degrees clockwise, between the
  // green limits of 60 and 120. The speed was set to zero first, or the next step would turn the
  // dial away from it.
  wheel(0).dial->transform().SetLocalEulerAngles({0, 0, 270});
  game.Step();
  EXPECT_EQ(wheel(0).ColorUnderDial(), eColors::Green);
  Down(2, Places(0).wheelIn);
  game.Step(2);
  EXPECT_EQ(wheel(0).ECurrentColor, eColors::Green);
  // Exactly one start: the stopping touch is held over two steps and must not strike the wheel
  // twice.
  EXPECT_EQ(
      audio.StartsOf(SoundBank::Sounds().effects[static_cast<int>(SoundPlayer::SoundName::WheelHit)]->name()).size(),
      1u);
  EXPECT_FALSE(wheel(0).isSpinning);
  EXPECT_TRUE(wheel(0).HasEnded);
  // Control returns to the button at once, while the pictures need longer; their places are
  // checked only after the fart and 15 more steps.
  EXPECT_EQ(slot(0).CurrentControllerType, Mode::Button);
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Fart);
  Up(2, Places(0).wheelIn);
  StepUntilUnlocked(0);
  game.Step(15);
  EXPECT_FLOAT_EQ(wheel(0).transform().position().x, Places(0).wheelOut.x);
  EXPECT_FLOAT_EQ(slot(0).MyButtonController->transform().position().y, Places(0).buttonUp.y);

  // Tapping works again.
  Tap(0);
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Forward);
}

TEST_F(LaneControls, AFingerStillHoldingTheButtonWhenTheWheelComesInLeavesItSpinning) {
  StartRace();
  PassBarWithWhite(0);
  PressButton(0);  // held from before the bonus to well after the wheel is in
  game.Step(2);
  slot(0).WheelBonus();
  // Long enough for the wheel to arrive with the finger still down. Only a new touch may stop it,
  // so neither this hold nor its later release counts.
  game.Step(90);
  EXPECT_EQ(slot(0).CurrentControllerType, Mode::Wheel);
  EXPECT_TRUE(wheel(0).isSpinning);
  ReleaseButton(0);
  game.Step(2);
  EXPECT_TRUE(wheel(0).isSpinning);
  // A fresh touch that begins on the wheel, to show that the old finger has not made it deaf.
  Down(1, Places(0).wheelIn);
  game.Step();
  EXPECT_FALSE(wheel(0).isSpinning) << "a touch on the wheel still stops it";
}

TEST(LanePlaces, TheShownWheelsClearTheRaisedButtonsAndEachOtherOnEveryDisplay) {
  for (Vector2 display : {Vector2{1024, 768}, Vector2{1280, 720}, Vector2{1600, 720}, Vector2{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(display.x) + " x " + std::to_string(display.y));
    const auto lane0 = RaceLayout::PlacesFor(0, display), lane1 = RaceLayout::PlacesFor(1, display);
    // Two touch circles are apart when their centres are further from each other than the sum of
    // their radii; otherwise one finger could hit both controls.
    const float apart = RaceLayout::kWheelTouchRadius + lane0.buttonTouchRadius;
    // Goes through all four pairs, a lane's own button included, because one lane can show its
    // wheel while the other has its button up.
    for (const auto* wheelLane : {&lane0, &lane1})
      for (const auto* buttonLane : {&lane0, &lane1})
        EXPECT_GT(Vector2::Distance(wheelLane->wheelIn, buttonLane->buttonUp), apart);
    EXPECT_GT(Vector2::Distance(lane0.wheelIn, lane1.wheelIn), 2 * RaceLayout::kWheelTouchRadius);
    // The y axis points up, so centre plus radius is the wheel's top edge.
    EXPECT_LT(lane0.wheelIn.y + RaceLayout::kWheelTouchRadius, lane0.added.y) << "below the labels";
  }
}

TEST_F(LaneControls, MovingFillBetweenGreenAndRedStopsWhereTheGrowingZoneWouldPassTheGauge) {
  StartRace();
  struct Case {
    bool green;  // IncreaseGreen, else IncreaseRed
    float from, by;
    float green_after, red_after;
  };
  // In the first and third case the growing zone goes from 0.2 to 0.3 and the other gives up the
  // same 0.1. In the second and fourth it would reach 0.4, so the call changes nothing: it does
  // not grow part of the way, nor shrink the other zone.
  for (Case c : {Case{true, 0.2f, 0.1f, 0.3f, 0.1f}, Case{true, 0.3f, 0.1f, 0.3f, 0.2f},
                 Case{false, 0.2f, 0.1f, 0.1f, 0.3f}, Case{false, 0.3f, 0.1f, 0.2f, 0.3f}}) {
    SCOPED_TRACE(std::string(c.green ? "green " : "red ") + std::to_string(c.from));
    BarBehaviour& b = bar(0);
    // The growing zone starts at `from`, the other at 0.2.
    b.GreenAmount = c.green ? c.from : 0.2f;
    // The same bar serves all the cases, so both amounts are set anew each time.
    b.RedAmount = c.green ? 0.2f : c.from;
    if (c.green)
      b.IncreaseGreen(c.by);
    else
      b.IncreaseRed(c.by);
    EXPECT_NEAR(b.GreenAmount, c.green_after, 1e-6);
    EXPECT_NEAR(b.RedAmount, c.red_after, 1e-6);
    // True only for the cases that moved something. The amounts were written straight into the
    // fields, which draws nothing, so after a refused call the pictures need not match them.
    if (c.green_after != (c.green ? c.from : 0.2f)) {
      EXPECT_NEAR(b.Green->fillAmount(), c.green_after, 1e-6) << "the drawn zones follow";
      EXPECT_NEAR(b.Red->fillAmount(), c.red_after, 1e-6);
    }
  }
}

TEST_F(LaneControls, ThePhoneBuzzesForAThreatenedVisibleSnailsPulseAndALetGoAtABarrier) {
  StartRace();
  PassBarWithWhite(0);
  StepUntilUnlocked(0);
  // The request counter only grows and is shared by the whole race, so each case compares it with
  // its value just before the tap.
  auto& buzz = game.engine().System<Vibration>();
  struct Case {
    const char* what;
    bool threatened, invisible, facingBarrier;
    int buzzes;  // per tap: one for the press's pulse, one for the release
  };
  // Invisibility last: the bonus's timer holds it for the rest of the test.
  for (Case c :
       {Case{"a plain tap", false, false, false, 0}, Case{"under the falcon", true, false, false, 1},
        Case{"at a barrier", false, false, true, 1}, Case{"at a barrier under the falcon", true, false, true, 2},
        Case{"invisible under the falcon", true, true, false, 0}}) {
    SCOPED_TRACE(c.what);
    // Both flags are written for every case, false included, so nothing is left over from the one
    // before.
    snail(0).isThreatened = c.threatened;
    snail(0).isFacingBarrier = c.facingBarrier;
    if (c.invisible) snail(0).InvisibilityBonus();
    const int before = buzz.requests();
    // A tap is a press and a release, and each can buzz for its own reason: the press under a
    // threat if the snail is visible, the release at a barrier. With both, the count is 2.
    Tap(0);
    EXPECT_EQ(buzz.requests() - before, c.buzzes);
    game.Step(10);
  }
}

TEST_F(LaneControls, StartingTheWheelRaisesTheChosenColourOnThePieAndOnTheDial) {
  StartRace();
  PassBarWithWhite(0);
  // Adding 40 to green raises the total from 120 to 160, so every other colour's share of the
  // circle shrinks although its amount stays the same.
  slot(0).StartWheel(1, 40);  // green 20 → 60 of 160
  game.Step(15);
  EXPECT_TRUE(wheel(0).isSpinning);
  EXPECT_FLOAT_EQ(wheel(0).transform().position().x, Places(0).wheelIn.x);
  ASSERT_TRUE(wheel(0).myPieChartController);
  // The five amounts add up to 160, which makes one unit 2.25 degrees: 20 is 45 degrees and 60 is
  // 135. The running sums are the limits 45, 180, 225 and 360; the zero takes no angle.
  EXPECT_EQ(wheel(0).myPieChartController->mData, (std::vector<float>{20, 60, 20, 0, 60}));
  // Red to 45°, green to 180°, red to 225°, white to 360°.
  const PieColorSet& set = wheel(0).MyPieColorSet;
  // A limit belongs to the colour that ends there, so 45 is still red and 46 already green.
  EXPECT_EQ(set.GetColorByAngles(45), eColors::Red);
  EXPECT_EQ(set.GetColorByAngles(46), eColors::Green);
  EXPECT_EQ(set.GetColorByAngles(180), eColors::Green);
  EXPECT_EQ(set.GetColorByAngles(200), eColors::Red);
  EXPECT_EQ(set.GetColorByAngles(226), eColors::White);
  // An unknown colour number must leave the amounts as they are; adding 40 anywhere would show in
  // the data.
  slot(0).StartWheel(7, 40);  // no such colour: only the pie is built again
  EXPECT_EQ(wheel(0).myPieChartController->mData, (std::vector<float>{20, 60, 20, 0, 60}));
}

TEST(MouseOnTheButton, PressesAndReleasesOnlyOnTheDevelopmentHost) {
  for (bool devHost : {false, true}) {
    SCOPED_TRACE(devHost ? "development host" : "phone");
    // The host kind is an option given when the game is made, so each round builds its own race
    // instead of using the fixture's.
    HazardRace race(HeadlessGameOptions{.devHost = devHost});
    race.Start();
    race.PassBarWithWhite(0);
    race.game.Step(60);
    const Vector2 at = RaceDriver::Places(0).buttonUp;
    // A real mouse event goes into the queue, not one of the touch helpers, since the difference
    // under test lies in how the mouse is treated.
    race.input().QueueEvent(InputEvent::MouseDown(at));
    race.game.Step(2);
    // The expected value is the flag itself: pressed on the development host, ignored on the
    // phone.
    EXPECT_EQ(race.receiver(0).isPressed, devHost);
    race.input().QueueEvent(InputEvent::MouseUp(at));
    race.game.Step(2);
    EXPECT_FALSE(race.receiver(0).isPressed);
  }
}

TEST_F(LaneControls, TheWheelReportsTheColourOfItsClockwiseTurn) {
  StartRace();
  struct Case {
    float z;
    eColors color;
  };
  // 360 − z is the clockwise turn from up: red to 60, green to 120, red to 180, then white.
  for (Case c : {Case{0, eColors::Red}, Case{330, eColors::Red}, Case{270, eColors::Green}, Case{200, eColors::Red},
                 Case{170, eColors::White}, Case{10, eColors::White}}) {
    // The colour is worked out from the dial's present angle when asked, so no step is needed and
    // the wheel need not be spinning.
    wheel(0).dial->transform().SetLocalEulerAngles({0, 0, c.z});
    EXPECT_EQ(wheel(0).ColorUnderDial(), c.color) << c.z;
  }
}

TEST_F(LaneControls, FartsAndSneezesSoundAtTheirPushAndAPanicOnlyWithTheFalconsStrike) {
  StartRace();
  PassBarWithWhite(0);
  const SoundSet& sounds = SoundBank::Sounds();
  // Counts starts of any variant in the list, since either joke has several clips and the test
  // does not depend on which one is picked. The count covers the whole race so far, not just the
  // latest action.
  auto heard = [&](const std::vector<AudioClipPtr>& variants) {
    int count = 0;
    for (const PlaybackEvent& e : audio.started())
      for (const AudioClipPtr& v : variants) count += e.clip == v;
    return count;
  };
  using Action = ButtonPulseReceiver::ExternalSnailAction;
  receiver(0).ForceSnail(Action::Fart, 1);
  // Frame 92 is the last one before the push at 93, so silence here and one sound three steps
  // later pin the sound to the push.
  game.StepUntil([&] { return anim(0).CurrentFrameNumber == 92; }, 120);
  EXPECT_EQ(heard(sounds.farts), 0);
  game.Step(3);
  EXPECT_EQ(heard(sounds.farts), 1);
  StepUntilUnlocked(0);
  receiver(0).ForceSnail(Action::Sneeze, 1);
  StepUntilUnlocked(0);
  EXPECT_EQ(heard(sounds.sneezes), 1);
  // Remembers the number of sounds so that the panic can be shown to add exactly one, and that one
  // is the falcon's dive: no fart or sneeze comes with it.
  const std::size_t before = audio.started().size();
  receiver(0).ForceSnail(Action::Panic, 1);
  StepUntilUnlocked(0);
  ASSERT_EQ(audio.started().size(), before + 1);
  EXPECT_EQ(audio.started().back().clip,
            sounds.actions[static_cast<std::size_t>(SoundPlayer::ActionSound::FalconDive)]);
}

TEST_F(LaneControls, AfterTheFinishNothingMovesTheSnails) {
  StartRace();
  PassBarWithWhite(0);
  // The race is ended by the other lane's snail, so lane 0 is stopped by the finish alone and not
  // by having arrived itself.
  Teleport(1, controller->FinishLineObject->transform().position().x);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  EXPECT_TRUE(receiver(0).isLocked);
  const float at = x(0);
  // Tries three separate ways to move: a touch, a forced action and speed added directly to the
  // snail. Each needs its own guard, and the position after 60 steps shows whether one let
  // something through.
  Tap(0);
  receiver(0).ForceSnail(ButtonPulseReceiver::ExternalSnailAction::Fart, 1);
  snail(0).AddSpeed(1000);
  game.Step(60);
  EXPECT_FLOAT_EQ(x(0), at);
  // The finish also switches off both lanes' wheels, so no late touch can stop one and start a
  // move.
  EXPECT_FALSE(wheel(0).gameObject().activeSelf());
  EXPECT_FALSE(wheel(1).gameObject().activeSelf());
}

}  // namespace
}  // namespace snail::test
