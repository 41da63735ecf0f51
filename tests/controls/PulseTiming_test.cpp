// The hold and release counts of the tap button measure time: a hold charges and a let-go hides
// after the same seconds at 30, 60 and 120 frames a second.
#include <gtest/gtest.h>

#include <optional>

#include "controls/ButtonPulseReceiver.h"
#include "platform/core/Time.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// A receiver that notes when the shared timing first starts a charge, fires it, and hides.
class TimedReceiver : public Behaviour<TimedReceiver, PulseReceiverCore> {
 public:
  std::optional<double> charging, fullCharge, hidden;
  void StartCharging() override { Note(charging); }
  void FullCharge() override { Note(fullCharge); }
  void Hide() override { Note(hidden); }

 protected:
  void OnPress() override {}

 private:
  static void Note(std::optional<double>& when) {
    if (!when) when = Time::timeAsDouble();
  }
};

struct Timings {
  double charging, fullCharge, hidden;  // seconds after the press, after the press, after the let-go
};

Timings Measure(float frameTime) {
  HeadlessGame game({.frameTime = frameTime});
  TimedReceiver* receiver = nullptr;
  game.LoadBuiltScreen(30, [&] { receiver = &CreateGameObject("snail").AddComponent<TimedReceiver>(); });
  game.Step(3);
  const double pressed = Time::timeAsDouble();
  receiver->Press();
  game.StepUntil([&] { return receiver->fullCharge.has_value(); }, 600);
  receiver->Release();
  const double released = Time::timeAsDouble();
  game.StepUntil([&] { return receiver->hidden.has_value(); }, 600);
  EXPECT_TRUE(receiver->charging && receiver->fullCharge && receiver->hidden);
  return {receiver->charging.value_or(0) - pressed, receiver->fullCharge.value_or(0) - pressed,
          receiver->hidden.value_or(0) - released};
}

TEST(PulseTiming, ChargeAndHideTakeTheSameSecondsAtEveryFrameRate) {
  // At the target rate, as ever: 23 frames to the charging look (the press's own frame counts the
  // first step), 30 more to the full charge (one step each two frames), 41 frames of let-go to the
  // hide.
  const Timings at60 = Measure(1.0f / 60);
  EXPECT_NEAR(at60.charging, 23.0 / 60, 1e-3);
  EXPECT_NEAR(at60.fullCharge, 53.0 / 60, 1e-3);
  EXPECT_NEAR(at60.hidden, 41.0 / 60, 1e-3);
  // At every rate the same seconds (0.4 to charge, 0.9 to fire, 0.7 to hide), to one frame.
  for (float fps : {30.0f, 60.0f, 120.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    const Timings t = Measure(1 / fps);
    const double frame = 1 / fps + 1e-4;
    EXPECT_NEAR(t.charging, 0.4, frame);
    EXPECT_NEAR(t.fullCharge, 0.9, frame);
    EXPECT_NEAR(t.hidden, 0.7, frame);
  }
}

}  // namespace
}  // namespace snail::test
