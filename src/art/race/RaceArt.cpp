// The race screen's pictures and clips, made once and shared.
#include "art/race/RaceArt.h"

#include <functional>
#include <string>
#include <vector>

#include "art/race/RaceDrawings.h"
#include "art/race/SnailPose.h"

namespace snail::RaceArt {

namespace {

// Turns the header's table into the clip's own sequence type. The ranges are 1-based and inclusive
// and run on without a gap, 1 … 30, then 31 … 45, up to 186 … 200, so the last end has to stay
// equal to kSnailFrameCount when a sequence is added or resized.
std::vector<ClipSequence> SnailSequenceList() {
  std::vector<ClipSequence> list;
  for (const SnailSequence& s : kSnailSequences) list.push_back({s.name, s.start, s.end});
  return list;
}

using SnailDrawing = void (*)(Canvas&, Vector2, const SnailPose&);

// One picture per frame of the snail's timeline, each drawing its frame's pose.
ClipAssetPtr SnailClip(const char* name, Vector2 size, Vector2 pivot, SnailDrawing drawing) {
  // Body, antennae and helmet all come through here with the same PoseAt(f), which is why frame 80
  // of one part fits frame 80 of the others. Changing the frame count or the pose for one part
  // alone would pull the layers apart.
  std::vector<PicturePtr> frames;
  frames.reserve(kSnailFrameCount);
  // Frames count from 1 but the vector from 0: frame f lands at index f - 1, so the pictures must
  // be pushed in order.
  for (FrameNumber f = 1; f <= kSnailFrameCount; ++f) {
    const SnailPose pose = PoseAt(f);
    // The lambda holds copies of the size and the pose, so it doesn't depend on this loop's locals
    // whenever it is run.
    frames.push_back(MakePicture(std::string(name) + " " + std::to_string(f), size, pivot,
                                 [drawing, size, pose](Canvas& c) { drawing(c, size, pose); }));
  }
  return std::make_shared<ClipAsset>(name, kSnailFramesPerSecond, std::move(frames), SnailSequenceList());
}

// A looping clip of `count` frames, each drawn at its phase 0 … 1.
ClipAssetPtr LoopClip(const char* name, Vector2 size, int count, void (*drawing)(Canvas&, Vector2, float)) {
  std::vector<PicturePtr> frames;
  for (int f = 0; f < count; ++f) {
    // The phase stops one step short of 1: with 12 frames it runs 0, 1/12 … 11/12. Phase 1 would
    // look like phase 0 in a cyclic drawing, and the loop would show that picture twice in a row.
    const float phase = static_cast<float>(f) / static_cast<float>(count);
    frames.push_back(MakePicture(std::string(name) + " " + std::to_string(f + 1), size, {0.5f, 0.5f},
                                 [drawing, size, phase](Canvas& c) { drawing(c, size, phase); }));
  }
  // At 15 frames a second the 12 shield frames last 0.8 s, the 8 speeder frames about 0.53 s. No
  // sequences are named here.
  return std::make_shared<ClipAsset>(name, 15.0f, std::move(frames));
}

}  // namespace

// The pivot is the picture's middle: the snail's place is its middle, which the camera keeps in view.
ClipAssetPtr SnailBody() {
  // A function-local static is built on the first call, once even if threads race for it, and
  // later calls hand out the same asset. The static keeps its own reference, so the clip outlives
  // its users. The other cached getters below work the same way.
  static const ClipAssetPtr asset =
      SnailClip("snail body", {kSnailWidth, kSnailHeight}, {0.5f, 0.5f}, &RaceDrawings::SnailBody);
  return asset;
}

ClipAssetPtr SnailAntenna() {
  static const ClipAssetPtr asset =
      SnailClip("snail antenna", {kSnailWidth, kSnailHeight}, {0.5f, 0.5f}, &RaceDrawings::SnailAntenna);
  return asset;
}

ClipAssetPtr SnailHelmet() {
  static const ClipAssetPtr asset =
      SnailClip("snail helmet", {kSnailWidth, kSnailHeight}, {0.5f, 0.5f}, &RaceDrawings::SnailHelmet);
  return asset;
}

ClipAssetPtr Shield() {
  // 210 × 180 units around the snail's 150 × 120; with both pivots in the middle, the shield
  // surrounds the snail when placed at the same point.
  static const ClipAssetPtr asset =
      LoopClip("shield", {kSnailWidth * 1.4f, kSnailHeight * 1.5f}, 12, &RaceDrawings::Shield);
  return asset;
}

ClipAssetPtr Speeder() {
  static const ClipAssetPtr asset =
      LoopClip("speeder", {kSnailWidth * 0.8f, kSnailHeight * 0.8f}, 8, &RaceDrawings::Speeder);
  return asset;
}

ClipAssetPtr TapButton() {
  static const ClipAssetPtr asset = [] {
    const Vector2 size{2 * kButtonRadius, 2 * kButtonRadius};
    // The order matters: released must be frame 1 and pressed frame 2, to match
    // kButtonReleasedFrame and kButtonPressedFrame.
    std::vector<PicturePtr> frames = {
        MakePicture("tap button released", size, {0.5f, 0.5f},
                    [size](Canvas& c) { RaceDrawings::TapButton(c, size, false); }),
        MakePicture("tap button pressed", size, {0.5f, 0.5f},
                    [size](Canvas& c) { RaceDrawings::TapButton(c, size, true); }),
    };
    // Each state is a sequence of a single frame, its start equal to its end.
    return std::make_shared<ClipAsset>(
        "tap button", 30.0f, std::move(frames),
        std::vector<ClipSequence>{{"released", kButtonReleasedFrame, kButtonReleasedFrame},
                                  {"pressed", kButtonPressedFrame, kButtonPressedFrame}});
  }();
  return asset;
}

PicturePtr BarZone(Color color, ZoneCue cue, float showsFrom, float showsTo) {
  const Vector2 size{2 * kBarRadius, 2 * kBarRadius};
  // Made anew on each call, unlike its neighbours, because colour, cue and span differ by zone; a
  // caller should keep the result rather than ask again every frame. Fractions of a turn become
  // degrees from the swing's start: showsFrom 0.1 gives 23 + 36 = 59°. The default span of 0 … 0
  // is empty.
  return MakePicture("bar zone", size, {0.5f, 0.5f}, [=](Canvas& c) {
    RaceDrawings::BarZone(c, size, color, cue, kBarStartAngle + 360 * showsFrom, kBarStartAngle + 360 * showsTo);
  });
}

PicturePtr ZoneCueMark(ZoneCue cue) {
  // Both marks are made together on the first call, whichever cue is asked for.
  static const PicturePtr marks[2] = {
      MakePicture("forward cue", {kZoneCueSize, kZoneCueSize}, {0.5f, 0.5f},
                  [](Canvas& c) {
                    RaceDrawings::ZoneCueMark(c, {kZoneCueSize, kZoneCueSize}, ZoneCue::Forward);
                  }),
      MakePicture("back cue", {kZoneCueSize, kZoneCueSize}, {0.5f, 0.5f},
                  [](Canvas& c) {
                    RaceDrawings::ZoneCueMark(c, {kZoneCueSize, kZoneCueSize}, ZoneCue::Back);
                  }),
  };
  // Every cue but Back gets the forward mark, ZoneCue::None included.
  return cue == ZoneCue::Back ? marks[1] : marks[0];
}

PicturePtr BarKnob() {
  static const PicturePtr picture = [] {
    // 20 units wider than the ring on each side, leaving room for the pointer to reach past it.
    // The middle is still the ring's centre, so turning the object carries the knob round the
    // ring.
    const Vector2 size{2 * kBarRadius + 40, 2 * kBarRadius + 40};
    return MakePicture("bar knob", size, {0.5f, 0.5f}, [size](Canvas& c) { RaceDrawings::BarKnob(c, size); });
  }();
  return picture;
}

PicturePtr WheelPlate() {
  static const PicturePtr picture = [] {
    const Vector2 size{2 * kWheelRadius, 2 * kWheelRadius};
    return MakePicture("wheel plate", size, {0.5f, 0.5f}, [size](Canvas& c) { RaceDrawings::WheelPlate(c, size); });
  }();
  return picture;
}

PicturePtr WheelDial() {
  static const PicturePtr picture = [] {
    // As tall as the plate is wide, with the pivot in the middle, so the dial turns about the
    // plate's centre when both stand at one point.
    const Vector2 size{60, 2 * kWheelRadius};
    return MakePicture("wheel dial", size, {0.5f, 0.5f}, [size](Canvas& c) { RaceDrawings::WheelDial(c, size); });
  }();
  return picture;
}

PicturePtr Field() {
  static const PicturePtr picture = [] {
    const Vector2 size{kFieldUnitWidth, 2};
    return MakePicture("field", size, {0.5f, 0.5f}, [size](Canvas& c) { RaceDrawings::Field(c, size); });
  }();
  return picture;
}

PicturePtr Flower(int kind) {
  static const std::vector<PicturePtr> pictures = [] {
    std::vector<PicturePtr> list;
    for (int k = 0; k < kFlowerKinds; ++k) {
      const Vector2 size{90, 140};
      // The pivot is at the foot of the picture, so a flower's position is where it meets the
      // ground.
      list.push_back(MakePicture("flower " + std::to_string(k), size, {0.5f, 0.0f},
                                 [size, k](Canvas& c) { RaceDrawings::Flower(c, size, k); }));
    }
    return list;
  }();
  // Wraps any kind into 0 … 4. C++'s % keeps the sign, hence the added count: 7 gives 2, and -1
  // gives -1 + 5 = 4 instead of an index below zero.
  return pictures[static_cast<std::size_t>(((kind % kFlowerKinds) + kFlowerKinds) % kFlowerKinds)];
}

PicturePtr FinishLine() {
  static const PicturePtr picture = [] {
    // The band plus 190 units at either end for a pole and 40 of slack: 470 + 380 = 850. The equal
    // ends keep the pivot on the band's middle.
    const Vector2 size{200, kFinishBandHeight + 2 * (kFinishPoleHeight + 40)};
    return MakePicture("finish line", size, {0.5f, 0.5f}, [size](Canvas& c) { RaceDrawings::FinishLine(c, size); });
  }();
  return picture;
}

PicturePtr ProgressTrack() {
  static const PicturePtr picture = MakePicture("progress track", kProgressTrackSize, {0.5f, 0.5f},
                                                [](Canvas& c) { RaceDrawings::ProgressTrack(c, kProgressTrackSize); });
  return picture;
}

PicturePtr ProgressFlag() {
  static const PicturePtr picture = MakePicture("progress flag", kProgressFlagSize, {0.5f, 0.5f},
                                                [](Canvas& c) { RaceDrawings::ProgressFlag(c, kProgressFlagSize); });
  return picture;
}

PicturePtr Dot() {
  static const PicturePtr picture = [] {
    const Vector2 size{44, 44};
    return MakePicture("dot", size, {0.5f, 0.5f}, [size](Canvas& c) { RaceDrawings::Dot(c, size); });
  }();
  return picture;
}

PicturePtr Meadow() {
  static const PicturePtr picture = [] {
    const Vector2 size{kFieldUnitWidth, 2};
    return MakePicture("meadow", size, {0.5f, 0.5f}, [size](Canvas& c) { RaceDrawings::Meadow(c, size); });
  }();
  return picture;
}

PicturePtr Hills() {
  static const PicturePtr picture = [] {
    return MakePicture("hills", kHillsSize, {0.5f, 0.0f}, [](Canvas& c) { RaceDrawings::Hills(c, kHillsSize); });
  }();
  return picture;
}

PicturePtr Sky() {
  static const PicturePtr picture = [] {
    const Vector2 size{kHillsSize.x, kSkyHeight};
    // The sky is given the hills' height and shares their width and bottom pivot so that its lower
    // edge can follow the same crest. Place and stretch the two alike, or the crests no longer
    // meet.
    return MakePicture("sky", size, {0.5f, 0.0f}, [size](Canvas& c) { RaceDrawings::Sky(c, size, kHillsSize.y); });
  }();
  return picture;
}

PicturePtr Cloud() {
  static const PicturePtr picture = [] {
    const Vector2 size{320, 140};
    return MakePicture("cloud", size, {0.5f, 0.0f}, [size](Canvas& c) { RaceDrawings::Cloud(c, size); });
  }();
  return picture;
}

}  // namespace snail::RaceArt
