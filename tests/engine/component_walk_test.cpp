// Objects remember which component types they and their subtrees hold, so
// component lookups and typed walks can pass by objects without them. These
// check that nothing is passed by that holds one, through additions below an
// attached parent, moves, copies and removals.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/kit/probe.h"
#include "tests/kit/world_fixture.h"

using engine::GameObject;

namespace {

class Marker final : public engine::ComponentImpl<Marker> {
  public:
    std::string TypeName() const override { return "Marker"; }
};

class Other final : public engine::ComponentImpl<Other> {
  public:
    std::string TypeName() const override { return "Other"; }
};

bool HoldsMarker(const GameObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<Marker*>(c.get())) return true;
    return false;
}

// Objects holding a Marker in hierarchy order, as the full walk finds them.
std::vector<GameObject*> ByFullWalk(const engine::World& world) {
    std::vector<GameObject*> out;
    world.ForEachObject([&out](GameObject& o) {
        if (HoldsMarker(o)) out.push_back(&o);
    });
    return out;
}

// The same through the typed walk, which may also offer objects without one.
std::vector<GameObject*> ByTypedWalk(const engine::World& world) {
    std::vector<GameObject*> out;
    world.ForEachObjectWith(engine::ComponentTypeBitOf<Marker>(), [&out](GameObject& o) {
        if (HoldsMarker(o)) out.push_back(&o);
    });
    return out;
}

class ComponentWalk : public testkit::WorldFixture {
  protected:
    ComponentWalk() { testkit::Probe::RegisterType(); }
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> out = testkit::Probe::Journal();
        testkit::Probe::Journal().clear();
        return out;
    }
};

// Switching a tree on and off passes by subtrees without scripts; scripts
// added deep below or moved in must still get their hooks, in tree order.
TEST_F(ComponentWalk, SwitchingReachesScriptsAddedBelowAndMovedIn) {
    GameObject& root = world.CreateObject("Root");
    root.SetActive(false);
    GameObject& a = world.CreateObject("A", &root);
    world.CreateObject("Leaf", &world.CreateObject("Plain", &root)).AddComponent<Other>();
    GameObject& deep = world.CreateObject("Deep", &world.CreateObject("Mid", &a));
    deep.AddComponent<testkit::Probe>().label = "d";
    GameObject& loose = world.CreateObject("Loose");
    // Made active: its hooks run at once, before it is named.
    world.CreateObject("Inner", &loose).AddComponent<testkit::Probe>().label = "i";
    loose.SetParent(&root);
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"Inner.p:Create", "Inner.p:Enable", "Inner.i:Disable"}));

    root.SetActive(true);
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"Deep.d:Create", "Deep.d:Enable", "Inner.i:Enable"}));
    root.SetActive(false);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Deep.d:Disable", "Inner.i:Disable"}));
}

TEST_F(ComponentWalk, FindsComponentsAddedBelowAndMovedAcross) {
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    GameObject& deep = world.CreateObject("Deep", &world.CreateObject("Mid", &a));
    b.AddComponent<Other>();
    EXPECT_TRUE(ByTypedWalk(world).empty());

    Marker& marker = deep.AddComponent<Marker>();
    EXPECT_EQ(deep.GetComponent<Marker>(), &marker);
    EXPECT_EQ(ByTypedWalk(world), (std::vector<GameObject*>{&deep}));

    // Moved under B, then B's own marker comes first in the walk.
    deep.SetParent(&b);
    EXPECT_EQ(ByTypedWalk(world), (std::vector<GameObject*>{&deep}));
    b.AddComponent<Marker>();
    EXPECT_EQ(ByTypedWalk(world), (std::vector<GameObject*>{&b, &deep}));

    // A copy of B's tree carries both.
    GameObject& copy = world.Instantiate(b, &a);
    EXPECT_EQ(ByTypedWalk(world), ByFullWalk(world));
    EXPECT_EQ(ByTypedWalk(world).size(), 4u);
    EXPECT_NE(copy.GetComponent<Marker>(), nullptr);

    // A removed component is no longer found; the one beside it still is.
    world.Destroy(marker);
    world.FlushEndOfFrame();
    EXPECT_EQ(deep.GetComponent<Marker>(), nullptr);
    EXPECT_NE(b.GetComponent<Other>(), nullptr);
    EXPECT_EQ(ByTypedWalk(world), ByFullWalk(world));
}

// Many random changes, each followed by a comparison with the full walk and
// with a plain look at every object's components.
TEST_F(ComponentWalk, AgreesWithTheFullWalkThroughRandomChanges) {
    std::mt19937 random(7);
    auto pick = [&random](size_t n) {
        return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(random));
    };
    GameObject& tpl = world.CreateTemplate("Template");
    world.CreateObject("Inner", &tpl).AddComponent<Marker>();
    tpl.AddComponent<Other>();

    std::vector<engine::Ref<GameObject>> made;
    for (int round = 0; round < 500; ++round) {
        std::vector<GameObject*> objects;
        world.ForEachObject([&objects](GameObject& o) {
            if (!o.IsDestroyPending()) objects.push_back(&o);
        });
        GameObject* some = objects.empty() ? nullptr : objects[pick(objects.size())];
        switch (objects.size() < 5 ? 0 : pick(7)) {
            case 0:
                world.CreateObject("o" + std::to_string(round), pick(4) == 0 ? nullptr : some);
                break;
            case 1:
                some->AddComponent<Marker>();
                break;
            case 2:
                some->AddComponent<Other>();
                break;
            case 3:
                some->SetParent(pick(5) == 0 ? nullptr : objects[pick(objects.size())]);
                break;
            case 4:
                world.Instantiate(tpl, pick(2) ? some : nullptr);
                break;
            case 5:
                if (!some->components().empty())
                    world.Destroy(*some->components()[pick(some->components().size())]);
                world.FlushEndOfFrame();
                break;
            default:
                world.Destroy(*some);
                world.FlushEndOfFrame();
                break;
        }
        ASSERT_EQ(ByTypedWalk(world), ByFullWalk(world)) << "after round " << round;
        world.ForEachObject([round](GameObject& o) {
            ASSERT_EQ(o.GetComponent<Marker>() != nullptr, HoldsMarker(o))
                << o.Path() << " after round " << round;
        });
    }
}

}  // namespace
