// The colour wheel's pie: whole slices per value, the remainder to the first largest, bad data
// refused with a log line, and the disc built from 90° with radius 0.3.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "controls/PieChartMesh.h"
#include "controls/PieChartMeshController.h"
#include "controls/PieColorSet.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAreArray;

// Checks the pie in three layers: CountSlices shares out a number of slices as plain arithmetic,
// Draw turns the counts into a mesh with one sub-mesh per value, and the controller feeds it from
// a colour set. CountSlices gives back counts or an error text and needs no game, while the
// drawing tests run on the fixture's screen. A value's place in the data is also the place of its
// count and its sub-mesh.
TEST(PieChartMesh, GivesEachValueWholeSlicesAndTheRemainderToTheFirstLargest) {
  struct Case {
    std::vector<float> data;
    std::vector<std::int32_t> counts;
  };
  // The weights 20, 20, 20, 0, 60 add up to 120, so a 20 is worth 16.67 of 100 slices and is cut
  // to 16, while the 60 is worth 50. That makes 98, and the 2 left over bring the 60 to 52. With
  // 1, 1, 1 the tie gives the spare slice to the first.
  for (const Case& c :
       {Case{{20, 20, 20, 0, 60}, {16, 16, 16, 0, 52}}, Case{{22.5f, 20, 22.5f, 0, 60}, {18, 16, 18, 0, 48}},
        Case{{1, 1, 1}, {34, 33, 33}}, Case{{5}, {100}},
        // Values whose float sum overflows (a huge score's weights) still share the pie.
        Case{{FLT_MAX, FLT_MAX, 0}, {50, 50, 0}}, Case{{FLT_MAX, 1}, {100, 0}}}) {
    auto result = PieChartMesh::CountSlices(&c.data, 100);
    EXPECT_FALSE(result.error);
    EXPECT_THAT(result.counts, ElementsAreArray(c.counts));
  }
}

TEST(PieChartMesh, RefusesBadDataWithItsLogLine) {
  // Each of the 101 equal values is worth 100/101 of a slice, which cuts down to none.
  const std::vector<float> negative{10, -1, 30}, zeros{0, 0}, many(101, 1.0f);
  const std::vector<float> nan{1, std::numeric_limits<float>::quiet_NaN()}, inf{1, INFINITY}, negInf{-INFINITY};
  struct Case {
    const std::vector<float>* data;
    std::string_view line;
  };
  for (Case c : {Case{nullptr, "PieChart: Data null"}, Case{&negative, "PieChart: Data < 0"},
                 Case{&zeros, "PieChart: Data sum <= 0"}, Case{&many, "PieChart: Slices == 0"},
                 Case{&nan, "PieChart: Data not finite"}, Case{&inf, "PieChart: Data not finite"},
                 Case{&negInf, "PieChart: Data not finite"}}) {
    auto result = PieChartMesh::CountSlices(c.data, 100);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(*result.error, c.line);
  }
  const std::vector<float> fine{1, 2};
  for (std::int32_t slices : {0, -5, PieChartMesh::kMaxSlices + 1})
    EXPECT_TRUE(PieChartMesh::CountSlices(&fine, slices).error) << slices << " slices";
}

struct PieFixture : ::testing::Test {
  HeadlessGame game;
  PieChartMesh* pie = nullptr;
  MeshFilter* filter = nullptr;

  void SetUp() override {
    game.LoadBuiltScreen(50, [&] {
      GameObject& object = CreateGameObject("Pie");
      filter = &object.AddComponent<MeshFilter>();
      pie = &object.AddComponent<PieChartMesh>();
    });
  }
};

TEST_F(PieFixture, DrawsOneSubMeshPerValueFrom90DegreesWithRadius03WhateverInitIsGiven) {
  pie->Init({20, 20, 20, 0, 60}, 7, 0, 100, {});
  EXPECT_NE(pie->GetComponent<MeshRenderer>(), nullptr);  // added when the object had none
  pie->Draw();
  const Mesh& mesh = filter->mesh();
  EXPECT_EQ(mesh.name(), "Pie Chart Mesh");
  // Slices share no vertices: each has its own three, so 100 slices make 300.
  ASSERT_EQ(mesh.vertices().size(), 300u);
  EXPECT_EQ(mesh.normals()[0], Vector3(0, 0, -1));
  // Slice 0 begins straight up at radius 0.3 and the rim runs counter-clockwise.
  EXPECT_EQ(mesh.vertices()[0], Vector3(0, 0, 0));
  EXPECT_NEAR(mesh.vertices()[1].x, 0, 1e-6);
  EXPECT_NEAR(mesh.vertices()[1].y, 0.3f, 1e-6);
  EXPECT_LT(mesh.vertices()[2].x, 0);
  EXPECT_EQ(mesh.uv()[2], mesh.vertices()[2].xy());
  ASSERT_EQ(mesh.subMeshCount(), 5);
  const std::size_t expected[] = {16, 16, 16, 0, 52};
  // A slice is one triangle of three indices. The zero value keeps an empty sub-mesh, so the later
  // parts do not shift.
  for (int part = 0; part < 5; ++part) EXPECT_EQ(mesh.triangles(part).size(), 3 * expected[part]) << part;
  EXPECT_EQ(mesh.triangles(1).front(), 3 * 16);  // the parts follow each other in data order
}

TEST_F(PieFixture, BadDataLeavesThePreviousPieOnScreen) {
  pie->Draw({1, 1, 1});
  const std::uint64_t revision = filter->mesh().revision();
  // This data also has three values, so the sub-mesh count alone could not tell a redraw from
  // none; the unchanged revision does.
  pie->Draw({1, -1, 1});
  EXPECT_TRUE(game.log().Has("PieChart: Data < 0"));
  EXPECT_EQ(filter->mesh().revision(), revision);
  EXPECT_EQ(filter->mesh().subMeshCount(), 3);
}

TEST_F(PieFixture, TheControllerBuildsThePieFromTheColourSetInListOrder) {
  auto& controller = pie->gameObject().AddComponent<PieChartMeshController>();
  PieColorSet colors;
  colors.MyPieColors()[3].SetColorProbability(30);
  controller.NewPie(colors);
  EXPECT_THAT(controller.mData, ElementsAreArray({20.0f, 20.0f, 20.0f, 30.0f, 60.0f}));
  ASSERT_EQ(filter->mesh().subMeshCount(), 5);
  EXPECT_EQ(filter->mesh().triangles(3).size(), 3u * 20);  // 30 / 150 of 100 slices
}

}  // namespace
}  // namespace snail::test
