// The race's clips carry the sequences and frames the game logic waits for, and every picture
// draws something in its size.
#include <gtest/gtest.h>

#include "art/race/RaceArt.h"
#include "common/SnailAnimState.h"
#include "controls/ButtonController.h"
#include "controls/ButtonPulseReceiver.h"
#include "platform/render/draw/Canvas.h"

namespace snail::test {
namespace {

// Replays a picture's draw callback into a fresh DrawList through a Canvas and passes it once at
// least one triangle comes out; a null picture, an absent callback or a size not above zero fails
// before anything is drawn. The last test feeds it the still pictures and sampled clip frames. The
// other tests compare clip sequences and frame names with constants from the gameplay classes, so
// renumbering one side alone fails here.
bool Draws(const Picture* picture) {
  if (!picture || !picture->draw || picture->size.x <= 0 || picture->size.y <= 0) return false;
  DrawList list;
  Canvas canvas(list);
  picture->draw(canvas);
  return list.triangleCount() > 0;
}

TEST(RaceArt, TheSnailsClipsShareNineSequencesWithTheActionFramesInside) {
  const ClipAssetPtr body = RaceArt::SnailBody();
  // The body is the reference and goes first: a name it lacks stops the test at the ASSERT, before
  // the comparison dereferences the body's null result.
  for (const ClipAssetPtr& clip : {body, RaceArt::SnailAntenna(), RaceArt::SnailHelmet()}) {
    SCOPED_TRACE(clip->name());
    EXPECT_EQ(clip->frameCount(), body->frameCount());
    for (std::string_view name : kSnailAnimSequenceNames) {
      const ClipSequence* sequence = clip->FindSequence(name);
      ASSERT_NE(sequence, nullptr) << name;
      EXPECT_EQ(*sequence, *body->FindSequence(name));
    }
  }
  struct Action {
    ButtonPulseReceiver::ForcedAction action;
    std::string_view sequence;
  };
  for (Action a : {Action{ButtonPulseReceiver::kFart, "fart"}, Action{ButtonPulseReceiver::kSneeze, "sneeze_01"},
                   Action{ButtonPulseReceiver::kPanic, "panic"}}) {
    const ClipSequence* s = body->FindSequence(a.sequence);
    ASSERT_NE(s, nullptr);
    // The forced action's animation value doubles as an index into the name table, so those values
    // and the table's order have to change together.
    EXPECT_EQ(kSnailAnimSequenceNames[static_cast<std::size_t>(a.action.animation)], a.sequence);
    // Strictly inside: the push lands before the move ends and hands back to idle.
    EXPECT_GT(a.action.frame, s->startFrame) << a.sequence;
    EXPECT_LT(a.action.frame, s->endFrame) << a.sequence;
  }
}

TEST(RaceArt, TheTapButtonIsReleasedOnFrameOneAndPressedOnFrameTwo) {
  const ClipAssetPtr button = RaceArt::TapButton();
  ASSERT_EQ(button->frameCount(), 2u);
  EXPECT_NE(button->picture(ButtonController::kReleasedFrame)->name.find("released"), std::string::npos);
  EXPECT_NE(button->picture(ButtonController::kPressedFrame)->name.find("pressed"), std::string::npos);
}

TEST(RaceArt, EveryPictureDrawsInItsSize) {
  // Holds these pictures for the whole test, because the list below stores only raw pointers to
  // them.
  std::vector<PicturePtr> kept = {RaceArt::BarZone(Color::White()),
                                  RaceArt::BarKnob(),
                                  RaceArt::WheelPlate(),
                                  RaceArt::WheelDial(),
                                  RaceArt::Field(),
                                  RaceArt::Meadow(),
                                  RaceArt::FinishLine(),
                                  RaceArt::Dot(),
                                  RaceArt::Hills()};
  for (int kind = 0; kind < RaceArt::kFlowerKinds; ++kind) kept.push_back(RaceArt::Flower(kind));
  std::vector<const Picture*> pictures;
  for (const PicturePtr& picture : kept) pictures.push_back(picture.get());
  // Clips are sampled at frames 1, 8, 15 and so on, so the two-frame tap button contributes only
  // its frame 1.
  for (const ClipAssetPtr& clip : {RaceArt::SnailBody(), RaceArt::SnailAntenna(), RaceArt::SnailHelmet(),
                                   RaceArt::Shield(), RaceArt::Speeder(), RaceArt::TapButton()})
    for (FrameNumber f = 1; f <= clip->frameCount(); f += 7) pictures.push_back(clip->picture(f));
  for (const Picture* picture : pictures) EXPECT_TRUE(Draws(picture)) << (picture ? picture->name : "null");
}

}  // namespace
}  // namespace snail::test
