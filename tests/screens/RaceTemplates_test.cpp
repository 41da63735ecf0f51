// The race screen's templates (barrier, flower, points dot): a copy is a tree of its own, whose
// references point into the copy and never back into the template.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "hazards/BarrierBehaviour.h"
#include "hazards/BarrierController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Sprite.h"
#include "race/FlowerController.h"
#include "screens/ScreenTable.h"
#include "support/HeadlessGame.h"
#include "support/race/RaceDriver.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

std::set<const GameObject*> TreeOf(const GameObject& root) {
  std::set<const GameObject*> tree{&root};
  for (const Transform* child : root.transform().children()) tree.merge(TreeOf(child->gameObject()));
  return tree;
}

class RaceTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(race.LoadRace(game, RaceSetup{}.first, RaceSetup{}.second, 1, false));
  }

  // Copies the template and checks what holds for every kind: the copy is live and not a template,
  // and each of its components belongs to the copy's own tree.
  GameObject& CopyOf(const GameObject& tmpl) {
    GameObject& copy = Instantiate(tmpl, {0, 0, 0}, {});
    const std::set<const GameObject*> tree = TreeOf(copy);
    const std::set<const GameObject*> original = TreeOf(tmpl);
    EXPECT_FALSE(copy.isTemplate());
    EXPECT_TRUE(copy.activeInHierarchy());
    for (const GameObject* o : tree) {
      EXPECT_FALSE(original.contains(o));
      for (const Component* c : o->GetComponents<Component>()) EXPECT_TRUE(tree.contains(&c->gameObject()));
    }
    return copy;
  }

  HeadlessGame game{HeadlessGameOptions{.registerScreens = RegisterScreens}};
  RaceDriver race;
};

TEST_F(RaceTemplates, ABarriersCopyFacesWithItsOwnClipAndTrigger) {
  auto* controller = FindObjectOfType<BarrierController>();
  ASSERT_NE(controller, nullptr);
  GameObject& tmpl = *controller->Barrier;
  ASSERT_TRUE(tmpl.isTemplate());
  // References set on the template to its own parts must follow the copy.
  auto* behaviour = tmpl.GetComponent<BarrierBehaviour>();
  behaviour->MyClip = tmpl.GetComponent<Clip>();
  behaviour->MyTrigger = tmpl.GetComponent<CircleCollider2D>();
  GameObject& copy = CopyOf(tmpl);
  auto* copied = copy.GetComponent<BarrierBehaviour>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->MyClip.get(), copy.GetComponent<Clip>());
  EXPECT_EQ(copied->MyTrigger.get(), copy.GetComponent<CircleCollider2D>());
  EXPECT_FALSE(copied->MySnail);
}

TEST_F(RaceTemplates, AFlowersAndTheDotsCopiesAreTreesOfTheirOwn) {
  auto* flowers = FindObjectOfType<FlowerController>();
  ASSERT_NE(flowers, nullptr);
  ASSERT_FALSE(flowers->Flower.empty());
  for (const Ref<GameObject>& flower : flowers->Flower) {
    ASSERT_TRUE(flower->isTemplate());
    EXPECT_NE(CopyOf(*flower).GetComponent<Sprite>(), nullptr) << flower->name();
  }
  ASSERT_TRUE(race.controller->PointTemplate->isTemplate());
  EXPECT_NE(CopyOf(*race.controller->PointTemplate).GetComponent<Sprite>(), nullptr);
}

}  // namespace
}  // namespace snail::test
