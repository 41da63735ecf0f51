// Screen 99: a test card for the desktop backend (sprites, clips, text, a pie mesh, a radial fill,
// a slider and the four camera filters in turn).
#include "screens/demo/DemoScreenBuilder.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/SnailColor.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/BloomAndLensFlares.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Greyscale.h"
#include "platform/render/Image.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OptimisedBloom.h"
#include "platform/render/Slider.h"
#include "platform/render/TextLabel.h"
#include "platform/render/VignetteAndChromaticAberration.h"
#include "platform/render/draw/Canvas.h"
#include "screens/kit/LayoutKit.h"

namespace snail {

namespace {

// Picture functions draw shapes into named pictures, and BuildDemoScreen turns these into scene
// objects, sets up two cameras and hands references to a DemoDirector. From then on
// DemoDirector::Update drives the screen: it works out the phase, the positions, the angle and the
// fill values from the game time, so it carries no state from frame to frame. The world camera
// draws the Background, Default and Foreground layers in world units, and the interface camera
// draws the UI layer over them in pixels. The director is built last because it refers to objects
// made before it.
constexpr float kPi = std::numbers::pi_v<float>;

// Takes the colour as 0xRRGGBB and the alpha separately, and scales each byte to 0..1. 0x8ED6FF
// gives red 142 / 255 = 0.557, green 214 / 255 = 0.839 and blue 1.
Color Hex(std::uint32_t rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// --- the pictures -----------------------------------------------------------------------------

PicturePtr Sky() {
  // The pivot is the middle, so at the origin the picture covers y from -5 to 5, the height the
  // world camera shows.
  return MakePicture("demo sky", {20, 10}, {0.5f, 0.5f}, [](Canvas& c) {
    c.Rect({0, 0}, {20, 10}, Paint::Linear({0, 10}, Hex(0x8ED6FF), {0, 3}, Hex(0xD9F3FF)));
    // Clouds: three overlapping puffs each, with a soft shadow underneath.
    for (Vector2 at : {Vector2{4, 8}, Vector2{13, 8.6f}, Vector2{17.5f, 7.4f}}) {
      // Runs 1, then 0: the shadow tone goes down first, 0.12 lower, and the white puffs then
      // cover all but a strip along their undersides. Counting upwards would paint the shadow over
      // the cloud.
      for (int shadow = 1; shadow >= 0; --shadow) {
        Color tone = shadow ? Hex(0xB8DDF0) : Color::White();
        Vector2 drop{0, shadow ? -0.12f : 0};
        c.Ellipse(at + drop, {0.9f, 0.45f}, tone);
        c.Circle(at + drop + Vector2{-0.55f, 0.1f}, 0.42f, tone);
        c.Circle(at + drop + Vector2{0.25f, 0.3f}, 0.55f, tone);
      }
    }
  });
}

PicturePtr Hills() {
  return MakePicture("demo hills", {20, 5}, {0.5f, 0}, [](Canvas& c) {
    // The outline starts at the bottom left corner, follows the ridge from x = 0 to x = 40 * 0.5 =
    // 20, and returns through the bottom right corner, so the fill reaches the picture's base. The
    // ridge stays at or below 3.2 + 0.7 + 0.3 = 4.2, inside the height of 5.
    std::vector<Vector2> back{{0, 0}};
    for (int i = 0; i <= 40; ++i) {
      float x = static_cast<float>(i) * 0.5f;
      back.push_back({x, 3.2f + 0.7f * std::sin(x * 0.55f) + 0.3f * std::sin(x * 1.3f + 1)});
    }
    back.push_back({20, 0});
    c.Polygon(back, Paint::Linear({0, 4}, Hex(0x8FD362), {0, 1}, Hex(0x5FAE3A)));
    std::vector<Vector2> front{{0, 0}};
    for (int i = 0; i <= 40; ++i) {
      float x = static_cast<float>(i) * 0.5f;
      // The front ridge stays between 2.3 - 0.45 = 1.85 and 2.75, so its lowest dip is still above
      // the lane, whose upper edge ends at 1.62.
      front.push_back({x, 2.3f + 0.45f * std::sin(x * 0.8f + 2)});
    }
    front.push_back({20, 0});
    c.Polygon(front, Paint::Linear({0, 2.8f}, Hex(0x7BC74D), {0, 0}, Hex(0x5FAE3A)));
    // The sandy lane with darker edges.
    c.Rect({0, 0.55f}, {20, 1.55f}, Hex(0xE9C98B));
    // Both edge strips overlap the sand by 0.05 (0.55 to 0.6 and 1.5 to 1.55) and are drawn after
    // it, so no grass shows between lane and edge.
    c.Rect({0, 0.45f}, {20, 0.6f}, Hex(0xC9A46A));
    c.Rect({0, 1.5f}, {20, 1.62f}, Hex(0xC9A46A));
  });
}

PicturePtr Sun() {
  return MakePicture("demo sun", {3, 3}, {0.5f, 0.5f}, [](Canvas& c) {
    // The glow fades to alpha 0 exactly at the circle's radius, so it has no visible rim. The
    // solid disc goes on top of it.
    c.Circle({1.5f, 1.5f}, 1.5f,
             Paint::Radial({1.5f, 1.5f}, 1.5f, Color(1, 0.98f, 0.8f, 0.7f), Color(1, 0.95f, 0.7f, 0)));
    c.Circle({1.5f, 1.5f}, 0.8f, Color(1, 1, 0.96f));
  });
}

// The petal colour is captured by value, so the drawing function does not depend on the caller's
// variable. The pivot is at the foot of the stem, which lets the flower be placed by the ground it
// stands on.
PicturePtr Flower(Color petals) {
  return MakePicture("demo flower", {0.8f, 1.2f}, {0.5f, 0}, [petals](Canvas& c) {
    c.Line({0.4f, 0}, {0.4f, 0.75f}, {0.07f, LineJoin::Round, LineCap::Round}, Hex(0x3F8F2A));
    c.Ellipse({0.55f, 0.3f}, {0.15f, 0.07f}, Hex(0x4FA032));
    for (int i = 0; i < 5; ++i) {
      // Petals are 72 degrees apart, and the added quarter turn points the first one straight up,
      // with its centre at (0.4, 1.05).
      float a = static_cast<float>(i) * 2 * kPi / 5 + kPi / 2;
      c.FillOutlined(Path::Circle({0.4f + 0.2f * std::cos(a), 0.85f + 0.2f * std::sin(a)}, 0.16f, c.Tolerance()),
                     petals, 0.025f);
    }
    // Drawn last to cover the place where the petals meet: they reach to within 0.2 - 0.16 = 0.04
    // of the middle.
    c.Circle({0.4f, 0.85f}, 0.12f, Hex(0xFFD23F));
  });
}

// A racing snail facing +x: body, spiral shell, head with helmet, eyes on stalks.
PicturePtr Snail() {
  // Shapes are painted back to front, so the order of the calls decides what covers what. The
  // pivot is at the bottom middle, so the snail is placed by the ground under it.
  return MakePicture("demo snail", {3.2f, 2.6f}, {0.5f, 0}, [](Canvas& c) {
    const Color outline = kOutlineColor;
    const float line = 0.07f;
    // Shadow on the ground.
    c.Ellipse({1.6f, 0.08f}, {1.45f, 0.12f}, Color(0.17f, 0.13f, 0.2f, 0.25f));
    // Body with a lighter belly.
    Path body = Path::RoundedRect({0.1f, 0.1f}, {2.95f, 0.72f}, 0.3f, c.Tolerance());
    c.FillOutlined(body, Paint::Linear({0, 0.72f}, Hex(0xE4F2C4), {0, 0.1f}, Hex(0xC6DF9A)), line, outline);
    c.Ellipse({1.6f, 0.3f}, {1.1f, 0.1f}, Color(1, 1, 1, 0.35f));
    // Head and eye stalks.
    c.Line({2.55f, 1.05f}, {2.4f, 1.85f}, {0.09f, LineJoin::Round, LineCap::Round}, outline);
    c.Line({2.75f, 1.05f}, {2.95f, 1.8f}, {0.09f, LineJoin::Round, LineCap::Round}, outline);
    // The same stalk lines again, thinner: 0.05 over 0.09 leaves an outline 0.02 wide on each
    // side. The end points must match the two lines above.
    c.Line({2.55f, 1.05f}, {2.4f, 1.85f}, {0.05f, LineJoin::Round, LineCap::Round}, Hex(0xD5EAAE));
    c.Line({2.75f, 1.05f}, {2.95f, 1.8f}, {0.05f, LineJoin::Round, LineCap::Round}, Hex(0xD5EAAE));
    // The head comes after the stalks to hide their lower ends, which lie about 0.25 from its
    // centre and so well within its radius of 0.42.
    c.FillOutlined(Path::Circle({2.62f, 0.82f}, 0.42f, c.Tolerance()), Hex(0xDDEFB8), line, outline);
    for (Vector2 eye : {Vector2{2.4f, 1.92f}, Vector2{2.97f, 1.87f}}) {
      c.FillOutlined(Path::Circle(eye, 0.17f, c.Tolerance()), Color::White(), 0.04f, outline);
      // The pupil sits off the eye's centre towards +x, so the snail looks the way it faces.
      c.Circle(eye + Vector2{0.05f, -0.02f}, 0.08f, outline);
      c.Circle(eye + Vector2{0.08f, 0.03f}, 0.03f, Color::White());
    }
    // Helmet with a visor (white base, so a tint would colour it true).
    c.FillOutlined(Path::Pie({2.62f, 0.92f}, 0.45f, -10, 190, c.Tolerance()), Hex(0xF04E4E), line, outline);
    c.RoundedRect({2.7f, 0.84f}, {3.12f, 0.98f}, 0.07f, outline);
    // The shell: warm brown-orange with a lighter spiral, one highlight and one shadow.
    c.FillOutlined(Path::Circle({1.35f, 1.2f}, 0.95f, c.Tolerance()),
                   Paint::Radial({1.1f, 1.5f}, 1.3f, Hex(0xF2A24E), Hex(0xB5612A)), line, outline);
    // The spiral's outer radius of 0.72 plus half the line width is 0.765, which keeps it clear of
    // the shading ring that starts at 0.8.
    c.Spiral({1.35f, 1.2f}, 0.05f, 0.72f, 2.3f, 200, {0.09f, LineJoin::Round, LineCap::Round}, Hex(0xF8CF8A));
    // The arc from 200 to 340 degrees is centred on 270, straight down, so it shades the underside
    // of the shell.
    c.Ring({1.35f, 1.2f}, 0.8f, 0.92f, Color(0.35f, 0.15f, 0.05f, 0.25f), 200, 340);
    c.Ellipse({0.95f, 1.7f}, {0.22f, 0.12f}, Color(1, 1, 1, 0.45f));
  });
}

// A spinning, pulsing star in eight frames, for the clip.
ClipAssetPtr StarClip() {
  std::vector<PicturePtr> frames;
  for (int f = 0; f < 8; ++f) {
    float turn = static_cast<float>(f) * 45.0f / 8.0f;
    // One full sine cycle over the eight frames: 1.12 at f = 2, 0.88 at f = 6, and f = 8 would be
    // back at 1, so the size runs on smoothly when the clip repeats.
    float pulse = 1 + 0.12f * std::sin(static_cast<float>(f) / 8.0f * 2 * kPi);
    frames.push_back(MakePicture("demo star " + std::to_string(f + 1), {2, 2}, {0.5f, 0.5f}, [turn, pulse](Canvas& c) {
      // Moving the origin to the picture's middle first makes the rotation and the scale act about
      // the star's centre. In the other order the star would swing about the picture's corner.
      c.Translate({1, 1});
      c.Rotate(turn);
      c.Scale(pulse);
      c.FillOutlined(Path::Star({0, 0}, 0.8f, 0.38f, 5),
                     Paint::Radial({-0.2f, 0.25f}, 0.9f, Hex(0xFFF3A0), Hex(0xFFC21A)));
      c.Ellipse({-0.18f, 0.28f}, {0.14f, 0.08f}, Color(1, 1, 1, 0.7f));
    }));
  }
  // Sequence frames count from 1, so 1 to 8 takes in the whole vector. BuildDemoScreen selects the
  // sequence by this name, so the two strings must stay equal.
  return std::make_shared<ClipAsset>("demo star", 12.0f, std::move(frames), std::vector<ClipSequence>{{"Spin", 1, 8}});
}

PicturePtr WheelPlate() {
  return MakePicture("demo wheel plate", {3.4f, 3.4f}, {0.5f, 0.5f}, [](Canvas& c) {
    // The plate's radius of 1.6 leaves 0.1 for the outline inside the picture, and shows 0.15 of
    // rim around the pie of radius 1.45.
    c.FillOutlined(Path::Circle({1.7f, 1.7f}, 1.6f, c.Tolerance()), Hex(0x3B2A5A));
  });
}

PicturePtr WheelArrow() {
  return MakePicture("demo wheel arrow", {0.8f, 0.8f}, {0.5f, 0.5f}, [](Canvas& c) {
    // The first point is the tip, so the arrow points down. With its centre at y = 1.15 the tip is
    // at 0.8, just inside the pie's top edge at -0.6 + 1.45 = 0.85.
    std::vector<Vector2> arrow{{0.4f, 0.05f}, {0.75f, 0.7f}, {0.05f, 0.7f}};
    c.FillOutlined(Path::Polygon(arrow), Color::White());
  });
}

// The interface's timer ring (pixels).
PicturePtr TimerRing() {
  return MakePicture("demo timer", {120, 120}, {0.5f, 0.5f}, [](Canvas& c) {
    c.Ring({60, 60}, 36, 56, Hex(0x2B2233));
    // Painted over the wider dark ring, this leaves 4 pixels of dark border on the inside and on
    // the outside.
    c.Ring({60, 60}, 40, 52, Paint::Linear({0, 120}, Hex(0x7BE0FF), {0, 0}, Hex(0x2F8FE0)));
  });
}

PicturePtr TimerBack() {
  return MakePicture("demo timer back", {120, 120}, {0.5f, 0.5f}, [](Canvas& c) {
    // Stands behind the timer at the same spot, so the track of the ring stays visible where the
    // radial fill has left it empty.
    c.Ring({60, 60}, 38, 54, Color(0.17f, 0.13f, 0.2f, 0.35f));
  });
}

// The pie: eight slices, one per snail colour, each its own sub-mesh and material.
void BuildPie(Mesh& mesh, float radius) {
  constexpr int kSlices = SnailColor::kCount, kSteps = 12;
  std::vector<Vector3> vertices;
  mesh.SetSubMeshCount(kSlices);
  std::vector<std::vector<int>> slices(kSlices);
  for (int s = 0; s < kSlices; ++s) {
    // Each slice has its own centre vertex followed by kSteps + 1 = 13 rim vertices, so slice 1
    // starts at index 14.
    int centre = static_cast<int>(vertices.size());
    vertices.push_back({0, 0, 0});
    for (int k = 0; k <= kSteps; ++k) {
      // The angle is a fraction of the turn counted in slices: with eight slices, s = 1 and k = 6
      // give 1.5 / 8 of a turn, 67.5 degrees. The last rim point of a slice falls on the first of
      // the next, so there is no gap.
      float a = (static_cast<float>(s) + static_cast<float>(k) / kSteps) * 2 * kPi / kSlices;
      vertices.push_back({radius * std::cos(a), radius * std::sin(a), 0});
      // A triangle needs two rim points, so k = 0 adds none. Rim point k has index centre + 1 + k,
      // which makes the pair below the points k - 1 and k; the first triangle of slice 0 is {0, 1,
      // 2}.
      if (k > 0)
        slices[static_cast<std::size_t>(s)].insert(slices[static_cast<std::size_t>(s)].end(),
                                                   {centre, centre + k, centre + k + 1});
    }
  }
  mesh.SetVertices(std::move(vertices));
  // Sub-mesh s takes the material at index s, so BuildDemoScreen must list the materials in slice
  // order.
  for (int s = 0; s < kSlices; ++s) mesh.SetTriangles(slices[static_cast<std::size_t>(s)], s);
}

// --- the one component: switches the filters and moves things ---------------------------------

class DemoDirector final : public Behaviour<DemoDirector> {
 public:
  // BuildDemoScreen fills these references after adding the component. Update tests each one
  // first, so an unset reference skips just its own effect.
  Ref<Greyscale> greyscale;
  Ref<VignetteAndChromaticAberration> vignette;
  Ref<OptimisedBloom> bloom;
  Ref<BloomAndLensFlares> lensFlares;
  Ref<GameObject> pie;
  Ref<GameObject> snail;
  Ref<Image> timer;
  Ref<Slider> slider;
  Ref<TextLabel> phaseLabel;
  // When empty, the phase follows the game time; when set, it stays put while the movements go on.
  std::optional<DemoPhase> fixedPhase;

  // Values are computed from the total time and not added up per frame, so the motion does not
  // depend on the frame rate.
  void Update() override {
    float t = Time::time();
    // Dividing by the phase length and truncating gives the enum's value: t = 1.2 gives 2.4, then
    // 2, Vignette. The cap of 5 holds AllFilters from 2.5 seconds on. Both the cast and the cap
    // rely on the order and number of DemoPhase's values.
    auto phase =
        fixedPhase ? *fixedPhase : static_cast<DemoPhase>(std::min(static_cast<int>(t / kDemoPhaseSeconds), 5));
    bool all = phase == DemoPhase::AllFilters;
    // The filters are set to on or off in each update, so the one from the previous phase goes off
    // without a separate step.
    if (greyscale) greyscale->SetEnabled(all || phase == DemoPhase::Greyscale);
    if (vignette) vignette->SetEnabled(all || phase == DemoPhase::Vignette);
    if (bloom) bloom->SetEnabled(all || phase == DemoPhase::Bloom);
    if (lensFlares) lensFlares->SetEnabled(all || phase == DemoPhase::LensFlares);
    // Indexed by the phase's number, so the names must keep the order of DemoPhase and a new phase
    // needs a name here.
    static constexpr const char* kNames[] = {"no filter", "greyscale",   "vignette",
                                             "bloom",     "lens flares", "all filters"};
    if (phaseLabel) phaseLabel->SetText(kNames[static_cast<int>(phase)]);
    // 40 degrees a second, clockwise because of the minus sign: one turn takes 9 seconds.
    if (pie) pie->transform().SetLocalEulerAngles({0, 0, -t * 40});
    // Swings x between -3.4 and -1.8. The whole position is written again, so the height must
    // agree with the one BuildDemoScreen uses.
    if (snail) snail->transform().SetLocalPosition({-2.6f + std::sin(t * 0.8f) * 0.8f, -3.3f, 0});
    // Stays between 0.32 and 0.92, so the ring is never quite empty or full. The slider below
    // likewise keeps to 0.05 to 0.95.
    if (timer) timer->SetFillAmount(0.62f + 0.3f * std::sin(t * 0.7f));
    if (slider) slider->SetValue(0.5f + 0.45f * std::sin(t * 0.9f));
  }
};

GameObject& SpriteObject(std::string name, PicturePtr picture, Vector3 at, const char* layer, int order) {
  GameObject& o = CreateGameObject(std::move(name));
  o.transform().SetLocalPosition(at);
  AddSprite(o, std::move(picture), layer, order);
  return o;
}

}  // namespace

void BuildDemoScreen(std::optional<DemoPhase> fixedPhase) {
  // The world camera, with the four filters in the race camera's order.
  GameObject& cameraObject = CreateGameObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.transform().SetLocalPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(5);
  // UI is left out here and is the one layer the interface camera draws, so no object is drawn by
  // both.
  camera.SetDrawnLayers(SortingLayers::MaskOf({"Background", "Default", "Foreground"}));
  Greyscale& greyscale = cameraObject.AddComponent<Greyscale>();
  VignetteAndChromaticAberration& vignette = cameraObject.AddComponent<VignetteAndChromaticAberration>();
  vignette.intensity = 0.55f;
  vignette.chromaticAberration = 6;
  OptimisedBloom& bloom = cameraObject.AddComponent<OptimisedBloom>();
  bloom.threshold = 0.94f;
  bloom.intensity = 6;
  bloom.blurSize = 16;
  BloomAndLensFlares& flares = cameraObject.AddComponent<BloomAndLensFlares>();
  flares.bloomThreshold = 0.95f;
  flares.lensFlareThreshold = 0.95f;
  flares.bloomIntensity = 4;
  flares.lensFlareIntensity = 4;
  // The filters start switched off; DemoDirector::Update turns on those that belong to the phase.
  for (ImageFilter* f : std::initializer_list<ImageFilter*>{&greyscale, &vignette, &bloom, &flares})
    f->SetEnabled(false);

  // The interface camera over it: one unit per pixel, no filters.
  GameObject& uiCameraObject = CreateGameObject("Interface Camera");
  Camera& uiCamera = uiCameraObject.AddComponent<Camera>();
  uiCamera.SetInterface(true);
  uiCamera.SetDepth(1);
  // Keeps the world camera's picture, which would otherwise be wiped before the interface is drawn
  // over it.
  uiCamera.SetClearFlags(Camera::ClearFlags::Nothing);
  uiCamera.SetDrawnLayers(SortingLayers::MaskOf({"UI"}));

  SpriteObject("Sky", Sky(), {0, 0, 0}, "Background", 0);
  SpriteObject("Sun", Sun(), {-6.6f, 2.6f, 0}, "Background", 1);
  SpriteObject("Hills", Hills(), {0, -5, 0}, "Background", 2);
  const Color petals[] = {Hex(0xFF6FA8), Hex(0xFFFFFF), Hex(0x9B6CFF), Hex(0xFF8C3A), Hex(0x4FC3F7)};
  for (int i = 0; i < 5; ++i)
    SpriteObject("Flower", Flower(petals[i]),
                 {-7.8f + 3.7f * static_cast<float>(i), -4.9f + 0.25f * static_cast<float>(i % 2), 0}, "Foreground", i);
  GameObject& snail = SpriteObject("Snail", Snail(), {-2.6f, -3.3f, 0}, "Default", 0);

  GameObject& star = CreateGameObject("Star");
  star.transform().SetLocalPosition({1.6f, 1.2f, 0});
  Clip& clip = star.AddComponent<Clip>(StarClip());
  clip.SetSequence("Spin");
  clip.Play();

  SpriteObject("Wheel plate", WheelPlate(), {5.6f, -0.6f, 0}, "Default", 0);
  // The pie is an object of its own at the plate's position, so it turns about the plate's middle
  // while plate and arrow stand still.
  GameObject& pie = CreateGameObject("Pie");
  pie.transform().SetLocalPosition({5.6f, -0.6f, 0});
  BuildPie(pie.AddComponent<MeshFilter>().mesh(), 1.45f);
  std::vector<Material> materials;
  for (int i = 0; i < SnailColor::kCount; ++i)
    materials.push_back({"slice " + std::to_string(i), SnailColor::GetColor(i)});
  pie.AddComponent<MeshRenderer>(std::move(materials)).SetSortingOrder(1);
  SpriteObject("Wheel arrow", WheelArrow(), {5.6f, 1.15f, 0}, "Default", 2);

  GameObject& title = CreateGameObject("Title");
  title.transform().SetLocalPosition({0, 3.7f, 0});
  TextLabel& titleLabel = title.AddComponent<TextLabel>("snailrace");
  titleLabel.SetFontSize(1.5f);

  // The interface: a radial timer, a slider and a label, placed in pixels.
  const Display& display = Display::Current();
  // The size is read once, so the pixel positions below are those of the display at build time.
  float w = static_cast<float>(display.width()), h = static_cast<float>(display.height());
  GameObject& timerBack = CreateGameObject("Timer back");
  timerBack.transform().SetLocalPosition({w - 90, h - 90, 0});
  timerBack.AddComponent<Image>(TimerBack()).SetSize({120, 120});
  GameObject& timerObject = CreateGameObject("Timer");
  timerObject.transform().SetLocalPosition({w - 90, h - 90, 0});
  Image& timer = timerObject.AddComponent<Image>(TimerRing());
  timer.SetSize({120, 120});
  timer.SetFillMethod(Image::FillMethod::Radial);
  timer.SetSortingOrder(1);
  GameObject& sliderObject = CreateGameObject("Slider");
  sliderObject.transform().SetLocalPosition({200, 50, 0});
  Slider& slider = sliderObject.AddComponent<Slider>();
  slider.SetSize({300, 26});
  slider.SetFillColor(Hex(0x7BE0FF));
  GameObject& phaseObject = CreateGameObject("Phase");
  phaseObject.transform().SetLocalPosition({w - 40, 40, 0});
  TextLabel& phaseLabel = phaseObject.AddComponent<TextLabel>("no filter");
  // The label must be on the UI layer to be drawn by the interface camera, where its position
  // counts in pixels.
  phaseLabel.SetSortingLayer("UI");
  phaseLabel.SetFontSize(0.05f * h);
  // The text ends at w - 40 and grows to the left, so longer phase names stay on the display.
  phaseLabel.SetAlignment(TextLabel::Alignment::Right);

  GameObject& directorObject = CreateGameObject("Demo");
  DemoDirector& director = directorObject.AddComponent<DemoDirector>();
  director.greyscale = &greyscale;
  director.vignette = &vignette;
  director.bloom = &bloom;
  director.lensFlares = &flares;
  director.pie = &pie;
  director.snail = &snail;
  director.timer = &timer;
  director.slider = &slider;
  director.phaseLabel = &phaseLabel;
  director.fixedPhase = fixedPhase;
}

}  // namespace snail
