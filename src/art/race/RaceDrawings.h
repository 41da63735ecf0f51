// The drawing of each race picture with the drawing toolkit, in the picture's own units
// (the rectangle from (0, 0) to its size, y up).
#pragma once

#include "art/race/RaceArt.h"
#include "art/race/SnailPose.h"
#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace snail {
class Canvas;
}

namespace snail::RaceDrawings {

void SnailBody(Canvas& c, Vector2 size, const RaceArt::SnailPose& pose);
void SnailAntenna(Canvas& c, Vector2 size, const RaceArt::SnailPose& pose);
void SnailHelmet(Canvas& c, Vector2 size, const RaceArt::SnailPose& pose);
void Shield(Canvas& c, Vector2 size, float phase);
void Speeder(Canvas& c, Vector2 size, float phase);
void TapButton(Canvas& c, Vector2 size, bool pressed);
// The cues stand between the angles `from` and `to` (degrees counter-clockwise from +x).
void BarZone(Canvas& c, Vector2 size, Color color, RaceArt::ZoneCue cue, float from, float to);
void ZoneCueMark(Canvas& c, Vector2 size, RaceArt::ZoneCue cue);
void BarKnob(Canvas& c, Vector2 size);
void WheelPlate(Canvas& c, Vector2 size);
void WheelDial(Canvas& c, Vector2 size);
void Field(Canvas& c, Vector2 size);
void Flower(Canvas& c, Vector2 size, int kind);
void FinishLine(Canvas& c, Vector2 size);
void Dot(Canvas& c, Vector2 size);
void ProgressTrack(Canvas& c, Vector2 size);
void ProgressFlag(Canvas& c, Vector2 size);
void Meadow(Canvas& c, Vector2 size);
void Hills(Canvas& c, Vector2 size);
// The sky above the hills' crest; `hillsHeight` is the height of the hills' picture.
void Sky(Canvas& c, Vector2 size, float hillsHeight);
void Cloud(Canvas& c, Vector2 size);

}  // namespace snail::RaceDrawings
