// The order and conditions of the lifecycle calls, object look-ups, Instantiate and Destroy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Recorder.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Awake and OnEnable are recorded as a pair for each component before the next one's turn. A
// child's pair follows its parent's, and Starts do not appear until the first step.
TEST(Lifecycle, ScreenAwakesRunInTreeOrderBeforeAnyStart) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  game.LoadBuiltScreen(50, [&] {
    GameObject& controller = CreateGameObject("controller");
    controller.AddComponent<Recorder>(&j, "controller");
    GameObject& slot0 = CreateGameObject("slot0", &controller.transform());
    slot0.AddComponent<Recorder>(&j, "slot0");
    GameObject& slot1 = CreateGameObject("slot1", &controller.transform());
    slot1.AddComponent<Recorder>(&j, "slot1");
    // A switched-off component still gets Awake, but not OnEnable or Start.
    slot1.AddComponent<Recorder>(&j, "ai").SetEnabled(false);
    // An inactive object gets nothing.
    CreateGameObject("hidden").SetActive(false);
    // The object is still active when its Recorder is added and is switched off by the next line.
    // That no "x" call is recorded shows that waking waits until the whole builder has run, so a
    // builder may change flags after adding components.
    CreateGameObject("hidden2", &slot1.transform()).AddComponent<Recorder>(&j, "x");
    slot1.transform().GetChild(0)->gameObject().SetActive(false);
  });
  EXPECT_THAT(j, ElementsAre("controller.Awake", "controller.OnEnable", "slot0.Awake", "slot0.OnEnable", "slot1.Awake",
                             "slot1.OnEnable", "ai.Awake"));
  j.clear();
  // Each pass finishes for the whole tree before the next begins: all three Starts, then the
  // FixedUpdates, the Updates and the LateUpdates. "ai", "hidden" and "hidden2" add nothing to any
  // of them.
  game.Step();
  EXPECT_THAT(j, ElementsAre("controller.Start", "slot0.Start", "slot1.Start", "controller.FixedUpdate",
                             "slot0.FixedUpdate", "slot1.FixedUpdate", "controller.Update", "slot0.Update",
                             "slot1.Update", "controller.LateUpdate", "slot0.LateUpdate", "slot1.LateUpdate"));
}

TEST(Lifecycle, EnablingLaterRunsOnEnableThenStartBeforeItsFirstUpdate) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  Recorder* late = nullptr;
  game.LoadBuiltScreen(50, [&] {
    late = &CreateGameObject("o").AddComponent<Recorder>(&j, "late");
    late->SetEnabled(false);
  });
  // Two frames pass while the component is off, so its Start is still owed when it is switched on.
  // Clearing the journal afterwards drops the Awake from loading.
  game.Step(2);
  j.clear();
  late->SetEnabled(true);
  game.Step();
  EXPECT_THAT(j, ElementsAre("late.OnEnable", "late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
  j.clear();
  // Switching the object off, not the component, also gives OnDisable. It is recorded inside the
  // call, as no step runs before the check.
  late->gameObject().SetActive(false);
  EXPECT_THAT(j, ElementsAre("late.OnDisable"));
}

// Steps a component has, as seen by the frame: in its own class, in a base between, or private.
class OnlyLate : public Behaviour<OnlyLate> {
 public:
  explicit OnlyLate(Journal* j) : j_(j) {}
  void LateUpdate() override { j_->push_back("late.LateUpdate"); }
  Journal* j_;
};
// Derives from Component directly, so this class does not name itself to Behaviour. Its Update has
// to be found through the class that inherits it.
class StepsInBase : public Component {
 public:
  explicit StepsInBase(Journal* j) : j_(j) {}
  void Update() override { j_->push_back("derived.Update"); }
  Journal* j_;
};
// The second argument of Behaviour is the class to derive from. FromBase declares no step itself
// and gets both its Update and its constructor from StepsInBase.
class FromBase : public Behaviour<FromBase, StepsInBase> {
 public:
  using Behaviour::Behaviour;
};
class PrivateStep : public Behaviour<PrivateStep> {
 public:
  explicit PrivateStep(Journal* j) : j_(j) {}

 private:
  // C++ checks access against the type a call is made through, so this override can run through a
  // base class although it is private here.
  void FixedUpdate() override { j_->push_back("private.FixedUpdate"); }
  Journal* j_;
};
class NoSteps : public Behaviour<NoSteps> {};
// Its Behaviour base was made for OnlyLate, so the template argument there knows nothing of the
// Update added here. The test expects that Update and the inherited LateUpdate both to run.
class MadeFromOnlyLate : public OnlyLate {
 public:
  using OnlyLate::OnlyLate;
  void Update() override { j_->push_back("made.Update"); }
};

TEST(Lifecycle, EachPassCallsEveryComponentWithItsOwnStepWhereverItIsDeclared) {
  Journal j;
  HeadlessGame game;
  game.LoadBuiltScreen(50, [&] {
    GameObject& o = CreateGameObject("o");
    o.AddComponent<NoSteps>();
    o.AddComponent<OnlyLate>(&j);
    o.AddComponent<FromBase>(&j);
    o.AddComponent<PrivateStep>(&j);
    o.AddComponent<MadeFromOnlyLate>(&j);
  });
  game.Step();
  // Passes come first and the order of adding second: "derived" precedes "made" within Update.
  // "late.LateUpdate" appears twice because MadeFromOnlyLate inherits that step along with its
  // text.
  EXPECT_THAT(
      j, ElementsAre("private.FixedUpdate", "derived.Update", "made.Update", "late.LateUpdate", "late.LateUpdate"));
  // FramePasses holds one flag for each kind of step a class has. It is asked here of components
  // that belong to no object, so the answer must come from the class alone.
  EXPECT_EQ(NoSteps().FramePasses(), 0u);
  EXPECT_EQ(OnlyLate(&j).FramePasses(), unsigned{kLateUpdatePass});
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  game.LoadBuiltScreen(50, [&] {
    GameObject& parent = CreateGameObject("parent");
    parent.AddComponent<Recorder>(&j, "parent");
    CreateGameObject("child", &parent.transform()).AddComponent<Recorder>(&j, "child");
  });
  game.Step();
  // Both references are taken before Destroy so that they can be asked afterwards whether their
  // objects still exist. A plain pointer could not tell.
  Ref<GameObject> parent = game.world().Find("parent");
  Ref<GameObject> child = game.world().Find("child");
  j.clear();
  Destroy(*parent);
  EXPECT_TRUE(parent.valid());
  EXPECT_NE(game.world().Find("parent"), nullptr) << "still there until the frame ends";
  game.Step();
  // Queued, the object and its children get no more calls: only their goodbyes at the frame's end.
  EXPECT_THAT(j, ElementsAre("parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"));
  EXPECT_FALSE(parent.valid());
  EXPECT_FALSE(child.valid()) << "children go with their parent";
  EXPECT_EQ(game.world().objectCount(), 0u);
}

// Destroys its own object when it wakes, as a second copy of a single-instance object does.
class SelfDestroyer : public Behaviour<SelfDestroyer, Recorder> {
 public:
  using Behaviour::Behaviour;
  // Calls the Recorder's Awake first, since this override replaces it and "copy.Awake" would
  // otherwise be missing from the journal.
  void Awake() override {
    Recorder::Awake();
    Destroy(gameObject());
  }
};

// Destroys another object in its Update, before that object's turn comes.
class Destroyer : public Behaviour<Destroyer> {
 public:
  Ref<GameObject> victim;
  void Update() override {
    if (victim) Destroy(*victim);
  }
};

TEST(Lifecycle, AnObjectQueuedForDestructionGetsNoMoreCalls) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  game.LoadBuiltScreen(50, [&] {
    GameObject& first = CreateGameObject("first");
    GameObject& later = CreateGameObject("later");
    later.AddComponent<Recorder>(&j, "later");
    // "first" is created before "later", so its Update runs first and the victim's own Update in
    // that frame is already withheld.
    first.AddComponent<Destroyer>().victim = &later;
    CreateGameObject("copy").AddComponent<SelfDestroyer>(&j, "copy");
  });
  game.Step();
  // The copy queued itself inside Awake, so it is never enabled and ends with OnDestroy but no
  // OnDisable. The victim still gets Start and FixedUpdate, which precede the Update that queues
  // it. The copy goes first at the end of the frame although it was created last: objects leave in
  // the order they were queued.
  EXPECT_THAT(j, ElementsAre("later.Awake", "later.OnEnable", "copy.Awake", "later.Start", "later.FixedUpdate",
                             "copy.OnDestroy", "later.OnDisable", "later.OnDestroy"))
      << "the copy never runs; the victim stops at its destroyer's Update";
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  Ref<Recorder> a, b;
  game.LoadBuiltScreen(50, [&] {
    GameObject& o = CreateGameObject("o");
    a = &o.AddComponent<Recorder>(&j, "a");
    b = &o.AddComponent<Recorder>(&j, "b");
  });
  Destroy(*a);
  game.Step();
  EXPECT_FALSE(a.valid());
  ASSERT_TRUE(b.valid());
  // GetComponent returned "a" while it stood first on the object. Getting "b" now shows that the
  // destroyed component has left the object's list and not merely become invalid.
  EXPECT_EQ(b->gameObject().GetComponent<Recorder>(), b.get());
}

TEST(Lifecycle, InstantiateCopiesTheTreeWithFieldValuesAndWakesTheCopy) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  GameObject* tmpl = nullptr;
  GameObject* holder = nullptr;
  game.LoadBuiltScreen(50, [&] {
    holder = &CreateGameObject("holder");
    holder->transform().SetLocalPosition({100, 0, 0});
    tmpl = &CreateTemplate("barrier");
    tmpl->SetTag("Barrier");
    Recorder& r = tmpl->AddComponent<Recorder>(&j, "tmpl");
    r.value = 7;
    GameObject& area = CreateGameObject("area", &tmpl->transform());
    area.transform().SetLocalPosition({0, 5, 0});
    // Points to a child inside the template's own tree. The copy must refer to its own child
    // instead, or using one copy would change the template.
    r.partner = &area;
  });
  EXPECT_THAT(j, IsEmpty()) << "templates are never live";
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);

  // The position is in world space even though a parent is given. With the holder at x = 100, a
  // world x of 130 becomes a local x of 30, and the child at local y = 5 lands at y = 25.
  GameObject& copy = Instantiate(*tmpl, {130, 20, 0}, {}, &holder->transform());
  // The label is copied with the other fields, so the copy writes under "tmpl". The template
  // itself has written nothing.
  EXPECT_THAT(j, ElementsAre("tmpl.Awake", "tmpl.OnEnable")) << "the copy wakes inside Instantiate";
  auto* r = copy.GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->value, 7);
  EXPECT_EQ(copy.tag(), "Barrier");
  ASSERT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(r->partner.get(), &copy.transform().GetChild(0)->gameObject())
      << "references into the tree follow the copy";
  EXPECT_EQ(copy.transform().parent(), &holder->transform());
  EXPECT_EQ(copy.transform().position(), (Vector3{130, 20, 0}));
  EXPECT_EQ(copy.transform().localPosition(), (Vector3{30, 20, 0}));
  EXPECT_EQ(copy.transform().GetChild(0)->position(), (Vector3{130, 25, 0}));
  j.clear();
  game.Step();
  EXPECT_EQ(j.front(), "tmpl.Start");
}

// A component that does not say it may be copied.
class Fixed : public Behaviour<Fixed> {};

TEST(Lifecycle, InstantiateRefusesALiveObjectAndATemplateWithAComponentThatIsNotCloneable) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  GameObject* live = nullptr;
  GameObject* tmpl = nullptr;
  game.LoadBuiltScreen(50, [&] {
    live = &CreateGameObject("live");
    live->AddComponent<Recorder>(&j, "live");
    tmpl = &CreateTemplate("tmpl");
    GameObject& part = CreateGameObject("part", &tmpl->transform());
    // The component that cannot be copied sits on a child, so the refusal depends on looking
    // through the whole tree and not just its root.
    part.AddComponent<Fixed>();
  });
  EXPECT_THROW(Instantiate(*live), std::invalid_argument);
  EXPECT_THROW(Instantiate(*tmpl), std::invalid_argument);
  EXPECT_TRUE(game.log().HasPart("Instantiate: cannot copy \"live\": it is not a template"));
  EXPECT_TRUE(game.log().HasPart("Instantiate: cannot copy \"tmpl\": a component of \"part\" is not Cloneable"));
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u) << "nothing was made";
  // Passing true includes inactive objects, so a half-made copy left switched off would be counted
  // too.
  EXPECT_EQ(FindObjectsOfType<Fixed>(true).size(), 0u) << "templates are never live, their copies would be";
}

TEST(Lifecycle, ActiveFlagIsInheritedAndLookupsFollowChildOrder) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  GameObject *root = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
  game.LoadBuiltScreen(50, [&] {
    root = &CreateGameObject("root");
    a = &CreateGameObject("a", &root->transform());
    b = &CreateGameObject("b", &root->transform());
    c = &CreateGameObject("c", &a->transform());
    // Added in the order b, c, a on purpose: a look-up that followed the order of adding could not
    // give the expected a, c, b.
    for (GameObject* o : {b, c, a}) o->AddComponent<Recorder>(&j, o->name());
  });
  auto names = [](const std::vector<Recorder*>& rs) {
    std::vector<std::string> out;
    for (auto* r : rs) out.push_back(r->label_);
    return out;
  };
  // Depth first: "a", then its child "c", then the sibling "b".
  EXPECT_THAT(names(root->GetComponentsInChildren<Recorder>()), ElementsAre("a", "c", "b"));
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->label_, "a");
  // The search upwards starts at the object itself, so "c" finds its own Recorder before that of
  // its parent "a".
  EXPECT_EQ(c->GetComponentInParent<Recorder>()->label_, "c");
  EXPECT_EQ(names(FindObjectsOfType<Recorder>()), names(root->GetComponentsInChildren<Recorder>()));

  a->SetActive(false);
  // Switching off a parent leaves the child's own flag alone. That is why "c" comes back by itself
  // when "a" is switched on again.
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_THAT(names(root->GetComponentsInChildren<Recorder>()), ElementsAre("b"));
  EXPECT_THAT(names(root->GetComponentsInChildren<Recorder>(true)), ElementsAre("a", "c", "b"));
  a->SetActive(true);
  EXPECT_TRUE(c->activeInHierarchy());
}

TEST(Lifecycle, AComponentAddedDuringPlayWakesAtOnce) {
  Journal j;  // outlives the game, whose shutdown still writes to it
  HeadlessGame game;
  game.LoadBuiltScreen(50, [] { CreateGameObject("o"); });
  game.Step();
  // Outside a builder there is no waiting: both calls are recorded before AddComponent returns,
  // with no step in between. Start is not among them.
  game.world().Find("o")->AddComponent<Recorder>(&j, "new");
  EXPECT_THAT(j, ElementsAre("new.Awake", "new.OnEnable"));
}

TEST(Transform, PointsConvertBetweenLocalAndWorldSpace) {
  HeadlessGame game;
  GameObject& parent = CreateGameObject("p");
  parent.transform().SetLocalPosition({10, 20, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& child = CreateGameObject("c", &parent.transform());
  child.transform().SetLocalPosition({1, 0, 0});

  // Scale applies first, then rotation, then translation: (1, 0) becomes (2, 0), a quarter turn
  // makes it (0, 2), and the parent's position brings it to (10, 22).
  Vector3 world = child.transform().position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 22, 1e-4);
  // Undoes the same steps in reverse order, which gives back the child's local position. The
  // tolerance allows for rounding in the sine and cosine of the turn.
  Vector3 back = parent.transform().InverseTransformPoint(world);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
  EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-4);

  // Re-parenting keeps the world position.
  child.transform().SetParent(nullptr);
  EXPECT_NEAR(child.transform().position().x, 10, 1e-4);
  EXPECT_NEAR(child.transform().position().y, 22, 1e-4);
  EXPECT_EQ(child.transform().parent(), nullptr);
}

}  // namespace
}  // namespace snail::test
