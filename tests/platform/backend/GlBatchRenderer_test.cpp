// Lists kept on the GPU draw the pixels the CPU stream draws, in their place among the streamed
// ones, at any transform and colour, in buffers of their own or sharing a pool with other small
// lists; the renderer gives a picture's GPU copy back when it evicts the picture and uploads it
// again when it is drawn again; what lies outside the view is not drawn.
// Needs a display (skips without one).
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/gles2/GlGraphics.h"
#include "platform/backend/gles2/GlRenderer.h"
#include "platform/backend/gles2/GlSurface.h"
#include "platform/backend/gles2/HiddenRows.h"
#include "platform/backend/gles2/PngFile.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/draw/Canvas.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

constexpr int kWidth = 200, kHeight = 150;

class KeptLists : public ::testing::Test, public GlSurface {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.hidden = true;
    std::string error;
    window = SdlWindow::Open(options, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(graphics.Init([] {}, error)) << error;
    graphics.batch().SetMinStaticVertices(0);  // every kept list from the GPU
  }
  void DrawableSize(int& width, int& height) const override {
    width = kWidth;
    height = kHeight;
  }
  // The largest difference of any channel of any pixel.
  static int MaxDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
  }

  std::unique_ptr<SdlWindow> window;
  GlGraphics graphics;
};

// Soft-bordered shapes, a large opaque area (drawn without blending) and text: every kind of
// stretch a kept list is split into.
void Scene(Canvas& canvas) {
  canvas.Circle({0, 0}, 30, Color(0.9f, 0.3f, 0.1f));
  canvas.FillOutlined(Path::RoundedRect({-20, -10}, {25, 12}, 6, canvas.Tolerance()), Color(0.2f, 0.6f, 0.9f, 0.7f), 3);
  TextStyle style;
  style.size = 14;
  style.color = Color(1, 1, 0.8f);
  canvas.Text("Snail 42", {0, 0}, style);
}

TEST_F(KeptLists, DrawTheStreamsPixelsAtTwoTransformsInOrderAmongStreamedLists) {
  DrawList kept, square;
  Canvas canvas(kept);
  canvas.SetGlyphSource(graphics.font());
  canvas.SetPixelsPerUnit(2);
  Scene(canvas);
  Canvas(square).Rect({0, 0}, {40, 40}, Color(0.1f, 0.9f, 0.2f));
  const Affine2 big = Affine2::Translation({70, 75}) * Affine2::Rotation(20) * Affine2::Scaling({2.0f, 1.6f});
  const Affine2 small = Affine2::Translation({150, 60}) * Affine2::Scaling({-0.9f, 0.9f});
  GpuListHandle handle;
  auto frame = [&](bool fromGpu) {
    graphics.BeginFrame(kWidth, kHeight);
    graphics.BeginCamera(Color(0.2f, 0.1f, 0.3f), {});
    graphics.Draw(square, Affine2::Translation({40, 50}));
    if (fromGpu)
      graphics.DrawKept(kept, handle, big);
    else
      graphics.Draw(kept, big);
    // Over the first copy's edge, and under the second.
    graphics.Draw(square, Affine2::Translation({120, 40}));
    Color multiply(0.5f, 1, 0.8f, 0.6f), add(0.2f, 0, 0, 0);
    if (fromGpu)
      graphics.DrawKept(kept, handle, small, multiply, add);
    else
      graphics.Draw(kept, small, multiply, add);
    graphics.EndCamera();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadFramebuffer(kWidth, kHeight);
  };
  std::vector<std::uint8_t> streamed = frame(false);
  std::vector<std::uint8_t> fromGpu = frame(true);
  ASSERT_NE(handle.slot, 0u) << "uploaded";
  EXPECT_EQ(graphics.batch().staticLists(), 1u);
  EXPECT_LE(MaxDifference(streamed, fromGpu), 3) << "the same pixels but for rounding";
  EXPECT_EQ(MaxDifference(fromGpu, frame(true)), 0) << "and again from the same upload";

  // A changed list is drawn as it is now once marked stale.
  kept.Clear();
  Canvas(kept).Rect({-30, -30}, {30, 30}, Color::White());
  handle.stale = true;
  std::vector<std::uint8_t> changed = frame(true);
  EXPECT_EQ(graphics.batch().staticLists(), 1u) << "in the same buffers";
  EXPECT_LE(MaxDifference(frame(false), changed), 3);
  graphics.Release(handle);
  EXPECT_EQ(handle.slot, 0u);
  EXPECT_EQ(graphics.batch().staticLists(), 0u);
}

// Small lists share pools: drawn one after another they take one call, sent once, with each its own
// transform and colour, the same list twice in a row included; a list that changes after its first
// upload is streamed from then on; a large opaque one, a text and a mixed one keep to their own
// buffers or kind. Every frame shows what the stream shows.
TEST_F(KeptLists, SmallListsShareAPoolAndDrawTheStreamsPixels) {
  graphics.batch().SetMinStaticVertices(100000);  // every list is small
  DrawList disc, ring, label, mixed, backdrop, square, split;
  Canvas(disc).Circle({0, 0}, 12, Color(0.9f, 0.3f, 0.1f, 0.8f));
  // Three groups of many triangles, the middle one far outside the view.
  for (float x : {0.0f, 5000.0f, 40.0f})
    for (int i = 0; i < 12; ++i) Canvas(split).Circle({x, 3.0f * static_cast<float>(i)}, 5, Color(0.1f, 0.8f, 0.7f));
  Canvas(ring).Ring({0, 0}, 6, 10, Color(0.2f, 0.5f, 0.9f));
  Canvas(backdrop).Rect({0, 0}, {kWidth, 60}, Color(0.3f, 0.7f, 0.2f));
  Canvas(square).Rect({0, 0}, {20, 20}, Color(0.9f, 0.9f, 0.2f));
  TextStyle style;
  style.size = 14;
  for (DrawList* list : {&label, &mixed}) {
    Canvas canvas(*list);
    canvas.SetGlyphSource(graphics.font());
    if (list == &mixed) canvas.Circle({0, 0}, 8, Color(0.6f, 0.2f, 0.7f));
    canvas.Text("42", {0, 0}, style);
  }
  std::array<GpuListHandle, 7> handles;
  const Color tint(0.5f, 1, 0.8f, 0.7f), glow(0.2f, 0, 0, 0);
  auto frame = [&](bool fromGpu) {
    graphics.BeginFrame(kWidth, kHeight);
    graphics.BeginCamera(Color(0.2f, 0.1f, 0.3f), {});
    auto draw = [&](const DrawList& list, GpuListHandle& handle, const Affine2& m, Color mul = Color::White(),
                    Color add = Color::Clear()) {
      if (fromGpu)
        graphics.DrawKept(list, handle, m, mul, add);
      else
        graphics.Draw(list, m, mul, add);
    };
    draw(backdrop, handles[0], Affine2::Translation({0, 20}));
    draw(disc, handles[1], Affine2::Translation({40, 50}));
    draw(disc, handles[1], Affine2::Translation({52, 58}) * Affine2::Rotation(30), tint, glow);
    draw(ring, handles[2], Affine2::Translation({70, 50}) * Affine2::Scaling({1.5f, 1}));
    graphics.Draw(square, Affine2::Translation({60, 40}));  // streamed between them
    draw(ring, handles[2], Affine2::Translation({100, 100}), tint);
    draw(label, handles[3], Affine2::Translation({140, 100}) * Affine2::Scaling({2, 2}));
    draw(mixed, handles[4], Affine2::Translation({160, 40}));
    draw(disc, handles[5], Affine2::Translation({170, 120}) * Affine2::Scaling({0.7f, 0.7f}));
    draw(split, handles[6], Affine2::Translation({10, 90}));
    draw(disc, handles[1], Affine2::Translation({120, 20}));
    draw(split, handles[6], Affine2::Translation({100, 10}), tint);
    graphics.EndCamera();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadFramebuffer(kWidth, kHeight);
  };
  const std::vector<std::uint8_t> streamed = frame(false);
  EXPECT_LE(MaxDifference(streamed, frame(true)), 3) << "the first frame, uploading";
  EXPECT_LE(MaxDifference(streamed, frame(true)), 3) << "and from the pools";
  // Streamed vertices are 24 bytes, indices 2.
  auto streamedBytes = [](const DrawList& list) { return list.vertices.size() * 24 + list.indices.size() * 2; };
  EXPECT_EQ(graphics.batch().stats().uploadBytes, streamedBytes(square)) << "only the streamed square sent again";
  // The disc, the ring and the second disc lie one after another in one pool: one call.
  graphics.BeginFrame(kWidth, kHeight);
  graphics.BeginCamera(Color::Black(), {});
  graphics.DrawKept(disc, handles[1], Affine2::Translation({40, 50}));
  graphics.DrawKept(ring, handles[2], Affine2::Translation({70, 50}), tint);
  graphics.DrawKept(disc, handles[5], Affine2::Translation({100, 50}), tint, glow);
  graphics.EndCamera();
  EXPECT_EQ(graphics.drawCalls(), 1);

  // The ring changes: streamed from now on, the others still from their pools.
  ring.Clear();
  Canvas(ring).Ring({0, 0}, 4, 11, Color(0.9f, 0.5f, 0.2f));
  handles[2].stale = true;
  const std::vector<std::uint8_t> changed = frame(true);
  EXPECT_LE(MaxDifference(frame(false), changed), 3);
  frame(true);
  const std::size_t ringBytes = graphics.batch().stats().uploadBytes;
  EXPECT_EQ(ringBytes, streamedBytes(square) + 2 * streamedBytes(ring)) << "and the ring's two copies";

  for (GpuListHandle& handle : handles) graphics.Release(handle);
  EXPECT_EQ(graphics.batch().staticLists(), 0u);
  EXPECT_LE(MaxDifference(frame(false), frame(true)), 3) << "the emptied pools filled again";
  for (GpuListHandle& handle : handles) graphics.Release(handle);
}

// A long row of discs, mostly outside the view: kept or streamed, only the pieces that reach the
// view are drawn, with the same pixels as when nothing is culled, and a kept list is uploaded once;
// under a scissor of rows the discs do not reach, nothing is drawn.
TEST_F(KeptLists, PiecesOutsideTheViewAreNotDrawnAndAKeptListIsNotSentAgain) {
  DrawList row;
  Canvas canvas(row);
  for (int i = 0; i < 400; ++i) canvas.Circle({10.0f * static_cast<float>(i), 0}, 4, Color(0.9f, 0.6f, 0.1f));
  const std::size_t all = row.indices.size() / 3;
  const Affine2 place = Affine2::Translation({-1500, 75}) * Affine2::Scaling({1.0f, 1.5f});
  GpuListHandle handle;
  auto frame = [&](bool fromGpu, bool cull, int rowsTo = INT_MAX) {
    graphics.BeginFrame(kWidth, kHeight);
    graphics.BeginCamera(Color(0.2f, 0.1f, 0.3f), {});
    if (!cull) graphics.batch().SetView({-1e9f, -1e9f}, {1e9f, 1e9f});
    graphics.LimitRows(INT_MIN, rowsTo);
    if (fromGpu)
      graphics.DrawKept(row, handle, place);
    else
      graphics.Draw(row, place);
    graphics.EndCamera();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadFramebuffer(kWidth, kHeight);
  };
  for (bool fromGpu : {false, true}) {
    SCOPED_TRACE(fromGpu ? "kept" : "streamed");
    std::vector<std::uint8_t> everything = frame(fromGpu, false);
    EXPECT_EQ(graphics.batch().stats().triangles, all);
    std::vector<std::uint8_t> culled = frame(fromGpu, true);
    EXPECT_LT(graphics.batch().stats().triangles, all / 4) << "a 200 pixel view of a 4000 pixel row";
    EXPECT_EQ(MaxDifference(everything, culled), 0);
    if (fromGpu) {
      EXPECT_EQ(graphics.batch().stats().uploadBytes, 0u) << "uploaded by the first frame";
    }
    frame(fromGpu, true, 50);  // the discs span rows 69 to 81
    EXPECT_EQ(graphics.batch().stats().triangles, 0u);
  }
  graphics.Release(handle);
}

TEST_F(KeptLists, TheRendererFreesAnEvictedPicturesCopyAndUploadsItAgainWhenItIsDrawnAgain) {
  HeadlessGame game;
  game.engine().System<Display>().SetSize(kWidth, kHeight);
  GlRenderer::Install(game.engine(), graphics, *this);
  GameObject* flower = nullptr;
  game.LoadBuiltScreen(50, [&] {
    GameObject& camera = CreateGameObject("camera");
    camera.transform().SetLocalPosition({0, 0, -10});
    Camera& cam = camera.AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    cam.SetBackgroundColor(Color(0, 0, 1));
    auto picture = std::make_shared<Picture>(Picture{"disc", {2, 2}, {0.5f, 0.5f}, [](Canvas& c) {
                                                       c.Circle({1, 1}, 1, Color(1, 0, 0));
                                                     }});
    flower = &CreateGameObject("flower");
    flower->AddComponent<Sprite>(picture);
  });
  auto centre = [] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> pixels = ReadFramebuffer(kWidth, kHeight);
    return pixels[(static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4];
  };
  game.Step(2);
  EXPECT_EQ(graphics.batch().staticLists(), 1u);
  EXPECT_GT(centre(), 240) << "the red disc";
  flower->SetActive(false);
  game.Step(200);  // unused past the eviction age
  EXPECT_EQ(graphics.batch().staticLists(), 0u) << "evicted with its picture";
  flower->SetActive(true);
  game.Step(1);
  EXPECT_EQ(graphics.batch().staticLists(), 1u) << "uploaded again";
  EXPECT_GT(centre(), 240);
  // The engine outlives the graphics here: a renderer that draws nothing takes over.
  game.engine().InstallSystem<Renderer>(std::make_unique<NullRenderer>());
}

// A meadow under a field and a sky that cross the whole view: the meadow draws only the rows they
// leave, a disc wholly under either is not drawn, and the picture is the same.
TEST_F(KeptLists, WhatOpaqueBandsDrawnLaterCoverIsNotDrawn) {
  HeadlessGame game;
  game.engine().System<Display>().SetSize(kWidth, kHeight);
  GlRenderer& renderer = GlRenderer::Install(game.engine(), graphics, *this);
  renderer.SetCountPixels(true);
  Sprite* field = nullptr;
  game.LoadBuiltScreen(50, [&] {
    GameObject& camera = CreateGameObject("camera");
    camera.transform().SetLocalPosition({0, 0, -10});
    camera.AddComponent<Camera>().SetOrthographicSize(5);
    auto rect = [](Color color) {
      return std::make_shared<Picture>(Picture{"rect", {2, 2}, {0.5f, 0.5f}, [color](Canvas& c) {
                                                 c.Rect({0, 0}, {2, 2}, color);
                                               }});
    };
    auto disc = std::make_shared<Picture>(Picture{"disc", {2, 2}, {0.5f, 0.5f}, [](Canvas& c) {
                                                    c.Circle({1, 1}, 1, Color(1, 0, 0));
                                                  }});
    auto place = [](const char* name, PicturePtr picture, Vector3 at, Vector3 scale, int order) -> Sprite& {
      GameObject& object = CreateGameObject(name);
      object.transform().SetLocalPosition(at);
      object.transform().SetLocalScale(scale);
      Sprite& sprite = object.AddComponent<Sprite>(std::move(picture));
      sprite.SetSortingOrder(order);
      return sprite;
    };
    place("meadow", rect(Color(0.3f, 0.7f, 0.2f)), {}, {20, 20, 1}, 0);
    place("disc", disc, {}, {1, 1, 1}, 1);
    place("flower beyond the hills", disc, {0, 4, 0}, {0.5f, 0.5f, 1}, 1);
    field = &place("field", rect(Color(0.9f, 0.8f, 0.5f)), {}, {20, 2, 1}, 2);
    place("sky", rect(Color(0.5f, 0.8f, 1.0f)), {0, 4, 0}, {20, 1, 1}, 3);
  });
  auto frame = [&] {
    game.Step(1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadFramebuffer(kWidth, kHeight);
  };
  std::vector<std::uint8_t> hiding = frame();
  const double screens = renderer.frameStats().pixels / (kWidth * kHeight);
  EXPECT_EQ(renderer.picturesCulled(), 2) << "both discs";
  EXPECT_LT(screens, 1.05) << "the meadow between the field and the sky, the field, the sky";
  // A field a touch translucent hides nothing: the same picture but for the blend.
  field->SetColor(Color(1, 1, 1, 0.999f));
  std::vector<std::uint8_t> all = frame();
  EXPECT_EQ(renderer.picturesCulled(), 1) << "the disc under the sky";
  EXPECT_GT(renderer.frameStats().pixels / (kWidth * kHeight), screens + 0.3) << "the field's rows twice";
  EXPECT_LE(MaxDifference(hiding, all), 1);
  game.engine().InstallSystem<Renderer>(std::make_unique<NullRenderer>());
}

// Covered rows merge where they touch or overlap; past the few a picture skips, the shortest go.
TEST(HiddenRows, MergeTouchingBandsAndKeepTheLongest) {
  struct Case {
    std::vector<std::array<int, 2>> added, bands;
  };
  const std::vector<Case> cases = {
      {{{10, 20}, {30, 40}}, {{10, 20}, {30, 40}}},
      {{{30, 40}, {10, 20}, {20, 30}}, {{10, 40}}},
      {{{10, 20}, {15, 50}, {5, 6}}, {{5, 6}, {10, 50}}},
      {{{0, 10}, {20, 21}, {30, 60}, {70, 90}}, {{0, 10}, {30, 60}, {70, 90}}},
      {{{5, 5}, {8, 3}}, {}},
  };
  for (const Case& c : cases) {
    HiddenRows rows;
    for (const auto& band : c.added) rows.Add(band[0], band[1]);
    std::vector<std::array<int, 2>> got;
    for (std::size_t i = 0; i < rows.size(); ++i) got.push_back({rows[i].from, rows[i].to});
    EXPECT_EQ(got, c.bands);
  }
  HiddenRows rows;
  rows.Add(10, 20);
  rows.Add(30, 40);
  EXPECT_TRUE(rows.Covers(31, 40));
  EXPECT_FALSE(rows.Covers(15, 35)) << "not by the two together";
}

}  // namespace
}  // namespace snail::test
