// The race pictures' drawings.
// PLACEHOLDER: the drawing toolkit (platform/render/draw/Canvas.h) is not in the engine yet; until
// it is, every race picture keeps its size and pivot and paints nothing. A later pass replaces these
// bodies with the sticker drawings of the art guide.
#include "art/race/RaceDrawings.h"

namespace snail::RaceDrawings {

void SnailBody(Canvas&, Vector2, const RaceArt::SnailPose&) {}
void SnailAntenna(Canvas&, Vector2, const RaceArt::SnailPose&) {}
void SnailHelmet(Canvas&, Vector2, const RaceArt::SnailPose&) {}
void Shield(Canvas&, Vector2, float) {}
void Speeder(Canvas&, Vector2, float) {}
void TapButton(Canvas&, Vector2, bool) {}
void BarZone(Canvas&, Vector2, Color) {}
void BarKnob(Canvas&, Vector2) {}
void WheelPlate(Canvas&, Vector2) {}
void WheelDial(Canvas&, Vector2) {}
void Field(Canvas&, Vector2) {}
void Flower(Canvas&, Vector2, int) {}
void FinishLine(Canvas&, Vector2) {}
void Dot(Canvas&, Vector2) {}
void Hills(Canvas&, Vector2) {}

}  // namespace snail::RaceDrawings
