// Sprites, interface images and sliders, meshes, filters, and the order the registry draws them in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/render/BloomAndLensFlares.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/render/Greyscale.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OptimisedBloom.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "platform/render/VignetteAndChromaticAberration.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;

// The game comes first because the tests create their objects in it, and the registry is looked up
// through its engine.
struct DrawablesTest : ::testing::Test {
  HeadlessGame game;
  DrawableRegistry& registry() { return DrawableRegistry::Of(game.engine()); }
};

TEST_F(DrawablesTest, FillAmountsAndSliderValuesStayWithinZeroAndOne) {
  Image& image = CreateGameObject("zone").AddComponent<Image>();
  Slider& slider = CreateGameObject("volume").AddComponent<Slider>();
  struct Case {
    float set, kept;
  };
  // Values within the range are kept, both ends included; -0.2 becomes 0 and 1.7 becomes 1.
  // Not-a-number compares false with everything, so a plain pair of comparisons could let it
  // through; it must end as 0.
  for (Case c : {Case{0.3f, 0.3f}, Case{0, 0}, Case{1, 1}, Case{-0.2f, 0}, Case{1.7f, 1},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    // Names the value being set in a failure message, since all cases share the same checks.
    SCOPED_TRACE(c.set);
    image.SetFillAmount(c.set);
    slider.SetValue(c.set);
    EXPECT_EQ(image.fillAmount(), c.kept);
    EXPECT_EQ(slider.value(), c.kept);
  }
  // An image is in the interface layer without being put there.
  EXPECT_EQ(image.sortingLayerName(), "UI");
}

TEST_F(DrawablesTest, ASpritesBoundsFollowItsPicturePivotScaleAndFlips) {
  // The picture is 200 by 100 with its pivot at the middle of the left edge, so unscaled it
  // reaches from 0 to 200 in x and from -50 to 50 in y around the object's position.
  auto field = std::make_shared<Picture>(Picture{"field", {200, 100}, {0, 0.5f}, {}});
  struct Case {
    Vector3 position, scale;
    bool flipX;
    Vector3 min, max;
  };
  // At (10, 20) the plain picture spans x 10 to 210 and y -30 to 70. Tripled in x it ends at 10 +
  // 600 = 610. Flipped, it runs from 10 - 200 = -190 to 10, and doubled in y from 20 - 100 = -80
  // to 120.
  const std::vector<Case> cases{
      {{10, 20, 0}, {1, 1, 1}, false, {10, -30, 0}, {210, 70, 0}},
      {{10, 20, 0}, {3, 1, 1}, false, {10, -30, 0}, {610, 70, 0}},   // a stretched field grows to the right
      {{10, 20, 0}, {1, 2, 1}, true, {-190, -80, 0}, {10, 120, 0}},  // mirrored about the pivot
  };
  for (const Case& c : cases) {
    Sprite& sprite = CreateGameObject("field").AddComponent<Sprite>(field);
    sprite.transform().SetPosition(c.position);
    sprite.transform().SetLocalScale(c.scale);
    sprite.SetFlipX(c.flipX);
    Bounds b = sprite.bounds();
    EXPECT_NEAR(b.min().x, c.min.x, 1e-3f);
    EXPECT_NEAR(b.min().y, c.min.y, 1e-3f);
    EXPECT_NEAR(b.max().x, c.max.x, 1e-3f);
    EXPECT_NEAR(b.max().y, c.max.y, 1e-3f);
  }
}

TEST_F(DrawablesTest, ACameraDrawsItsLayersBackToFrontByLayerOrderAndDepth) {
  Camera& world = CreateGameObject("main").AddComponent<Camera>();
  Camera& ui = CreateGameObject("ui").AddComponent<Camera>();
  // The two masks share no layer, so nothing is drawn twice: the world camera takes everything but
  // the interface, the other camera just that.
  world.SetDrawnLayers(SortingLayers::kAll & ~SortingLayers::Bit(SortingLayers::kInterface));
  ui.SetDrawnLayers(SortingLayers::MaskOf({"UI"}));
  ui.SetDepth(1);

  Sprite& snail = CreateGameObject("snail").AddComponent<Sprite>();
  Sprite& flower = CreateGameObject("flower").AddComponent<Sprite>();
  flower.SetSortingLayer("Background");
  Clip& barrier = CreateGameObject("barrier").AddComponent<Clip>();
  // A higher order within the same layer draws later, so the barrier ends up in front of the snail
  // and the name, although the name is created after it.
  barrier.SetSortingOrder(2);
  TextLabel& name = CreateGameObject("name").AddComponent<TextLabel>("SN-AI-L");
  Sprite& hills = CreateGameObject("hills").AddComponent<Sprite>();
  hills.SetSortingLayer("Background");
  hills.transform().SetPosition({0, 0, 5});  // farther away: drawn before the flower
  Image& knob = CreateGameObject("knob").AddComponent<Image>();

  std::vector<Drawable*> drawn;
  registry().CollectDrawnBy(world, drawn);
  // The Background layer comes first, with the farther hills before the flower. Then follow the
  // snail and the name, which tie and keep the order they were created in, and last the barrier
  // with its order of 2. The knob belongs to the other camera.
  EXPECT_THAT(drawn, ElementsAre(&hills, &flower, &snail, &name, &barrier));
  // The same vector is passed again and must hold the knob alone: collecting replaces the earlier
  // contents and does not add to them.
  registry().CollectDrawnBy(ui, drawn);
  EXPECT_THAT(drawn, ElementsAre(&knob));
  EXPECT_THAT(registry().CamerasInDrawOrder(), ElementsAre(&world, &ui));
  EXPECT_THAT(registry().OfKind(DrawableKind::Clip), ElementsAre(&barrier));

  // Switched off, inactive or destroyed drawables are no longer drawn.
  snail.SetEnabled(false);
  name.gameObject().SetActive(false);
  Destroy(flower.gameObject());
  // A frame passes before the list is read again, so that the destruction has taken effect.
  game.Step();
  registry().CollectDrawnBy(world, drawn);
  EXPECT_THAT(drawn, ElementsAre(&hills, &barrier));
}

TEST_F(DrawablesTest, ACameraThatCoversTheDisplayHidesTheCamerasBelowIt) {
  Camera& world = CreateGameObject("main").AddComponent<Camera>();
  Camera& ui = CreateGameObject("ui").AddComponent<Camera>();
  ui.SetDepth(1);
  Camera& card = CreateGameObject("card").AddComponent<Camera>();
  card.SetDepth(2);
  Camera& top = CreateGameObject("top").AddComponent<Camera>();
  top.SetDepth(3);
  // This camera clears nothing, so what the cameras below have drawn stays visible under it.
  top.SetClearFlags(Camera::ClearFlags::Nothing);
  EXPECT_THAT(registry().CamerasInDrawOrder(), ElementsAre(&world, &ui, &card, &top));

  // The card now hides the world and interface cameras, whose depths are lower. The top camera has
  // a greater depth and is kept.
  card.SetCoversCamerasBelow(true);
  EXPECT_THAT(registry().CamerasInDrawOrder(), ElementsAre(&card, &top)) << "what is above still draws";
  // A card that does not clear, or leaves part of the display, hides nothing.
  card.SetClearFlags(Camera::ClearFlags::Nothing);
  EXPECT_THAT(registry().CamerasInDrawOrder(), ElementsAre(&world, &ui, &card, &top));
  // Clearing is restored so that the half-width rectangle is the one remaining reason for the card
  // to hide nothing.
  card.SetClearFlags(Camera::ClearFlags::SolidColor);
  card.SetRect({0, 0, 0.5f, 1});
  EXPECT_THAT(registry().CamerasInDrawOrder(), ElementsAre(&world, &ui, &card, &top));
  // With the full rectangle back the card would cover again; switching it off must both take it
  // out of the list and bring back the cameras below.
  card.SetRect({0, 0, 1, 1});
  card.SetEnabled(false);
  EXPECT_THAT(registry().CamerasInDrawOrder(), ElementsAre(&world, &ui, &top));
}

TEST_F(DrawablesTest, AMeshKeepsItsSubMeshesAndItsRendererOneMaterialEach) {
  GameObject& pie = CreateGameObject("pie");
  Mesh& mesh = pie.AddComponent<MeshFilter>().mesh();
  // The renderer sits on the same object as the filter and finds the mesh through it. Its
  // materials match the sub-meshes by index: red for 0, green for 1, white for 2.
  MeshRenderer& renderer = pie.AddComponent<MeshRenderer>(
      std::vector<Material>{{"red", {1, 0, 0, 1}}, {"green", {0, 1, 0, 1}}, {"white", Color::White()}});
  mesh.SetName("Pie Chart Mesh");
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
  mesh.SetNormals(std::vector<Vector3>(4, {0, 0, -1}));
  mesh.SetUVs({{0, 0}, {1, 0}, {0, 1}, {-1, 0}});
  // The count has to be set before the triangles, because a sub-mesh index outside it is refused,
  // as the index 3 is further down.
  mesh.SetSubMeshCount(3);
  ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
  // An empty list is valid and leaves a sub-mesh without triangles, which still keeps its place
  // and its material.
  ASSERT_TRUE(mesh.SetTriangles({}, 1));
  ASSERT_TRUE(mesh.SetTriangles({0, 2, 3}, 2));

  EXPECT_EQ(renderer.meshFilter()->mesh().subMeshCount(), 3);
  EXPECT_THAT(mesh.triangles(0), ElementsAre(0, 1, 2));
  EXPECT_TRUE(mesh.triangles(1).empty());
  EXPECT_THAT(mesh.triangles(2), ElementsAre(0, 2, 3));
  EXPECT_EQ(mesh.uv()[3], (Vector2{-1, 0}));  // texture coordinates are kept as given, not scaled
  EXPECT_EQ(renderer.MaterialFor(1)->name, "green");
  // An index past the end falls back to the last material: 7 gives the third of three, white.
  EXPECT_EQ(renderer.MaterialFor(7)->name, "white");

  // Malformed triangle lists are logged and leave the mesh as it was.
  EXPECT_FALSE(mesh.SetTriangles({0, 1}, 0));
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}, 0));
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 3));
  EXPECT_THAT(mesh.triangles(0), ElementsAre(0, 1, 2));
  EXPECT_EQ(game.log().errors().size(), 3u);

  mesh.Clear();
  EXPECT_TRUE(mesh.vertices().empty());
  // Clearing goes back from three sub-meshes to a single one, not to none.
  EXPECT_EQ(mesh.subMeshCount(), 1);
}

TEST_F(DrawablesTest, ACopiedMeshIsTheCopysOwn) {
  GameObject& wheel = CreateTemplate("wheel");
  wheel.AddComponent<MeshFilter>().mesh().SetVertices({{0, 0, 0}});
  wheel.AddComponent<MeshRenderer>();
  GameObject& copy = Instantiate(wheel, {0, 0, 0}, {});
  // Emptying the copy's mesh shows whether the two share their data: the template must still have
  // its one vertex.
  copy.GetComponent<MeshFilter>()->mesh().SetVertices({});
  EXPECT_EQ(wheel.GetComponent<MeshFilter>()->mesh().vertices().size(), 1u);
  // The copy's renderer must point to the filter on the copy, not to the one on the template.
  EXPECT_EQ(copy.GetComponent<MeshRenderer>()->meshFilter(), copy.GetComponent<MeshFilter>());
}

TEST_F(DrawablesTest, ACamerasFiltersAreSwitchedByTheirEnabledFlag) {
  GameObject& main = CreateGameObject("main");
  Camera& camera = main.AddComponent<Camera>();
  auto& grey = main.AddComponent<Greyscale>();
  auto& vignette = main.AddComponent<VignetteAndChromaticAberration>();
  auto& bloom = main.AddComponent<OptimisedBloom>();
  auto& flares = main.AddComponent<BloomAndLensFlares>();
  // A filter on another object must not show up in this camera's list.
  CreateGameObject("other").AddComponent<Greyscale>();
  // The filters are listed in the order they were added to the camera's object.
  EXPECT_THAT(registry().FiltersOn(camera), ElementsAre(&grey, &vignette, &bloom, &flares));

  // Switching off three of the four must leave the last one listed without adding or removing any
  // component.
  for (ImageFilter* f : std::vector<ImageFilter*>{&grey, &vignette, &bloom}) f->SetEnabled(false);
  flares.bloomThreshold = 0.1f;
  flares.lensFlareThreshold = 0.1f;
  EXPECT_THAT(registry().FiltersOn(camera), ElementsAre(&flares));
  EXPECT_EQ(registry().FiltersOn(camera)[0]->kind(), ImageFilterKind::BloomAndLensFlares);
}

}  // namespace
}  // namespace snail::test
