// Tag searches answer from an index the world keeps; these check that the
// index gives exactly what a walk of the hierarchy gives, in the same order,
// while objects are made, copied, retagged, moved, switched and destroyed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/kit/world_fixture.h"

using engine::GameObject;

namespace {

// What a tag search promises, written as the plain walk: roots in order, then
// children in order, depth first, skipping every subtree switched off.
void Walk(const GameObject& o, const std::string& tag, std::vector<GameObject*>& out) {
    if (!o.activeSelf()) return;
    if (o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
    for (const GameObject* child : o.children()) Walk(*child, tag, out);
}

std::vector<GameObject*> Walked(const engine::World& world, const std::string& tag) {
    std::vector<GameObject*> out;
    for (const GameObject* root : world.Roots()) Walk(*root, tag, out);
    return out;
}

class TagSearch : public testkit::WorldFixture {};

TEST_F(TagSearch, FollowsMovesRemovalsAndRetagsInWalkOrder) {
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    GameObject& a1 = world.CreateObject("a1", &a);
    GameObject& a2 = world.CreateObject("a2", &a);
    GameObject& a3 = world.CreateObject("a3", &a);
    GameObject& b1 = world.CreateObject("b1", &b);
    for (GameObject* o : {&b1, &a3, &a2, &a1}) o->SetTag("Item");
    using List = std::vector<GameObject*>;
    EXPECT_EQ(world.FindAllWithTag("Item"), (List{&a1, &a2, &a3, &b1}));

    // Moving the first child out leaves its old siblings ahead of it in B.
    a1.SetParent(&b);
    EXPECT_EQ(world.FindAllWithTag("Item"), (List{&a2, &a3, &b1, &a1}));
    // A new child of A after the removal still goes last among A's children.
    GameObject& a4 = world.CreateObject("a4", &a);
    a4.SetTag("Item");
    EXPECT_EQ(world.FindAllWithTag("Item"), (List{&a2, &a3, &a4, &b1, &a1}));
    // A root moved under another object, and an object made a root.
    a.SetParent(&b1);
    EXPECT_EQ(world.FindAllWithTag("Item"), (List{&b1, &a2, &a3, &a4, &a1}));
    a3.SetParent(nullptr);
    EXPECT_EQ(world.FindAllWithTag("Item"), (List{&b1, &a2, &a4, &a1, &a3}));

    a2.SetTag("Other");
    EXPECT_EQ(world.FindAllWithTag("Item"), (List{&b1, &a4, &a1, &a3}));
    EXPECT_EQ(world.FindAllWithTag("Other"), (List{&a2}));
    a2.SetTag("Item");
    EXPECT_EQ(world.FindAllWithTag("Item"), (List{&b1, &a2, &a4, &a1, &a3}));
    EXPECT_TRUE(world.FindAllWithTag("Other").empty());

    // Destroying b1 takes A and its children along.
    world.Destroy(b1);
    world.FlushEndOfFrame();
    EXPECT_EQ(world.FindAllWithTag("Item"), (List{&a1, &a3}));
}

TEST_F(TagSearch, SkipsTemplatesButFindsTheirCopiesAndAMovedTemplateRoot) {
    GameObject& tpl = world.CreateTemplate("Tile");
    tpl.SetTag("Tile");
    world.CreateObject("Mark", &tpl).SetTag("Mark");
    EXPECT_TRUE(world.FindAllWithTag("Tile").empty());
    EXPECT_TRUE(world.FindAllWithTag("Mark").empty());

    GameObject& holder = world.CreateObject("Holder");
    GameObject& first = world.Instantiate(tpl, &holder);
    GameObject& second = world.Instantiate(tpl, &holder);
    EXPECT_EQ(world.FindAllWithTag("Tile"), (std::vector<GameObject*>{&first, &second}));
    EXPECT_EQ(world.FindAllWithTag("Mark"),
              (std::vector<GameObject*>{first.FindChild("Mark"), second.FindChild("Mark")}));
    // The walk reaches a template root moved into the scene; so does the search.
    tpl.SetParent(&holder);
    EXPECT_EQ(world.FindAllWithTag("Tile"), Walked(world, "Tile"));
    EXPECT_EQ(world.FindAllWithTag("Tile").back(), &tpl);
}

// Many random changes, each followed by a comparison with the walk.
TEST_F(TagSearch, AgreesWithTheWalkThroughRandomChanges) {
    const std::vector<std::string> tags = {"Red", "Green", "Blue", GameObject::kUntagged};
    std::mt19937 random(19);
    auto pick = [&random](size_t n) {
        return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(random));
    };
    GameObject& tpl = world.CreateTemplate("Template");
    tpl.SetTag("Red");
    world.CreateObject("Inner", &tpl).SetTag("Blue");
    world.CreateObject("Inner2", &tpl).SetTag("Green");

    std::vector<engine::Ref<GameObject>> made;
    auto live = [&made] {
        std::vector<GameObject*> out;
        for (const auto& ref : made)
            if (GameObject* o = ref.TryGet(); o && !o->IsDestroyPending()) out.push_back(o);
        return out;
    };
    for (int round = 0; round < 600; ++round) {
        std::vector<GameObject*> objects = live();
        GameObject* some = objects.empty() ? nullptr : objects[pick(objects.size())];
        switch (objects.size() < 5 ? 0 : pick(7)) {
            case 0:
            case 1: {
                GameObject* parent = pick(4) == 0 ? nullptr : some;
                GameObject& o = world.CreateObject("o" + std::to_string(round), parent);
                o.SetTag(tags[pick(tags.size())]);
                made.emplace_back(&o);
                break;
            }
            case 2:
                some->SetTag(tags[pick(tags.size())]);
                break;
            case 3: {
                GameObject* parent = pick(5) == 0 ? nullptr : objects[pick(objects.size())];
                some->SetParent(parent);  // under its own child is refused
                break;
            }
            case 4:
                some->SetActive(!some->activeSelf());
                break;
            case 5: {
                GameObject& copy = world.Instantiate(tpl, pick(2) ? some : nullptr);
                made.emplace_back(&copy);
                for (GameObject* child : copy.children()) made.emplace_back(child);
                break;
            }
            default:
                world.Destroy(*some);
                if (pick(2)) world.FlushEndOfFrame();
                break;
        }
        for (const std::string& tag : tags)
            ASSERT_EQ(world.FindAllWithTag(tag), Walked(world, tag))
                << "tag " << tag << " after round " << round;
    }
}

}  // namespace
