// Scene graph: instantiation, searches, transforms, keeping objects across
// scene changes, and errors at the hook boundary.
#include <gtest/gtest.h>

#include "engine/physics2d.h"
#include "engine/reflect.h"
#include "tests/kit/probe.h"
#include "tests/kit/world_fixture.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using testkit::Probe;

namespace {

// Small object trees are built around two scripts with reflected reference fields, and the tests
// check how the world copies, searches, places and removes them. The fixture registers the script
// types before a test body adds them. Most results can be read right after a change; scene changes
// and errors inside hooks need a Step first. Expected values often depend on creation order, so
// moving a CreateObject line can change what a search or ray cast should return.
class Linker : public engine::Script {
  public:
    // The names tie the three data fields to their members. The flag seenTargetAtCreate is left
    // out because OnCreate works it out.
    static void Reflect(engine::TypeBuilder<Linker>& t) {
        t.Field("target", &Linker::target)
            .Field("probe", &Linker::probe)
            .Field("count", &Linker::count);
    }
    // Looking at the target after the copy is finished could not tell whether it was set before or
    // after this hook, so the answer is recorded here.
    void OnCreate() override { seenTargetAtCreate = static_cast<bool>(target); }
    Ref<GameObject> target;
    Ref<Probe> probe;
    int count = 0;
    bool seenTargetAtCreate = false;
};

class Needy : public engine::Script {
  public:
    // The expected log line quotes this field name, so the two have to change together.
    static void Reflect(engine::TypeBuilder<Needy>& t) { t.Field("required", &Needy::required); }
    void OnFrame() override {
        // Counting comes before the line that fails, so the number shows that the hook was entered
        // again in the next frame.
        ++frames;
        required->SetActive(true);  // the scene always sets it; here it does not
    }
    Ref<GameObject> required;
    int frames = 0;
};

class Objects : public testkit::WorldFixture {
  protected:
    Objects() {
        Probe::RegisterType();
        engine::Registry::Get().Register<Linker>("Linker");
        engine::Registry::Get().Register<Needy>("Needy");
    }
};

TEST_F(Objects, InstantiatedCopyIsIndependentAndItsInnerRefsPointIntoIt) {
    GameObject& tpl = world.CreateTemplate("Shape");
    GameObject& inner = world.CreateObject("Inner", &tpl);
    auto& innerProbe = inner.AddComponent<Probe>();
    GameObject& outside = world.CreateObject("Outside");
    auto& link = tpl.AddComponent<Linker>();
    // Two references stay inside the template, one to an object and one to a component; the inner
    // object's own link leads out of it.
    link.target = &inner;
    link.probe = &innerProbe;
    link.count = 7;
    auto& outerLink = inner.AddComponent<Linker>();
    outerLink.target = &outside;

    GameObject& copy = world.Instantiate(tpl, Vec3{1, 2, 0});
    auto* copyLink = copy.GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    GameObject* copyInner = copy.FindChild("Inner");
    ASSERT_NE(copyInner, nullptr);
    // The copy must point at its own inner object, not at the template's.
    EXPECT_EQ(copyLink->target.TryGet(), copyInner);
    EXPECT_EQ(copyLink->probe.TryGet(), copyInner->GetComponent<Probe>());
    // This holds only if references are filled in before OnCreate runs.
    EXPECT_TRUE(copyLink->seenTargetAtCreate);
    // References leading out of the template stay as they were.
    EXPECT_EQ(copyInner->GetComponent<Linker>()->target.TryGet(), &outside);
    EXPECT_EQ(copy.position(), (Vec3{1, 2, 0}));

    // Changing the copy must not reach the template: the second copy below still gets 7, not 99.
    copyLink->count = 99;
    EXPECT_EQ(link.count, 7);
    GameObject& second = world.Instantiate(tpl, Vec3{});
    EXPECT_EQ(second.GetComponent<Linker>()->count, 7);
    EXPECT_NE(second.FindChild("Inner"), copyInner);
    // The template itself is never part of the scene.
    EXPECT_FALSE(inner.activeInHierarchy());
    // Template and copies share the name. The template is skipped, and the first copy comes ahead
    // of the second.
    EXPECT_EQ(world.FindByName("Shape"), &copy);
    // Each copy has two objects, so 2 * 2 + 1 = 5; the template's own two are not counted.
    EXPECT_EQ(world.FindAllWithTag("Untagged").size(), 5u);  // two copies and "Outside"
}

TEST_F(Objects, SearchesSeeActiveObjectsOnlyInHierarchyOrder) {
    auto& a = world.CreateObject("A");
    auto& a1 = world.CreateObject("Item", &a);
    auto& a2 = world.CreateObject("Item", &a);
    auto& hidden = world.CreateObject("Hidden");
    auto& underHidden = world.CreateObject("Item", &hidden);
    auto& b = world.CreateObject("B");
    auto& b1 = world.CreateObject("Item", &b);
    for (GameObject* o : {&a1, &a2, &underHidden, &b1}) o->SetTag("Path");
    hidden.SetActive(false);
    a2.SetActive(false);
    // One "Item" is missing because it is off itself, the other because its parent is.
    EXPECT_EQ(world.FindAllWithTag("Path"), (std::vector<GameObject*>{&a1, &b1}));
    EXPECT_EQ(world.FindByName("Item"), &a1);
    EXPECT_EQ(world.FindByName("Hidden"), nullptr);
    a2.SetActive(true);
    // Once active again, a2 returns to its place between a1 and b1, not to the end.
    EXPECT_EQ(world.FindAllWithTag("Path"), (std::vector<GameObject*>{&a1, &a2, &b1}));
    EXPECT_EQ(world.FindPath("Hidden/Item"), &underHidden);  // paths see everything
}

TEST_F(Objects, FindFirstScriptSkipsInactiveObjects) {
    auto& off = world.CreateObject("off");
    off.AddComponent<Probe>().label = "off";
    auto& on = world.CreateObject("on");
    on.AddComponent<Probe>().label = "on";
    // The object switched off is the older one, so it would be found first if activity did not
    // matter.
    off.SetActive(false);
    ASSERT_NE(world.FindFirstScript<Probe>(), nullptr);
    EXPECT_EQ(world.FindFirstScript<Probe>()->label, "on");
}

TEST_F(Objects, WorldAndLocalSpaceAgreeThroughParents) {
    auto& parent = world.CreateObject("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.local().localEulerAngles = {0, 0, 90};
    auto& child = world.CreateObject("child", &parent);
    child.SetLocalPosition({1, 0, 0});
    // From the inside out: (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then
    // moved by 10 to (10, 2).
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // The same steps undone: (10, -4) less the parent's position is (0, -4), turned back by 90
    // degrees it is (-4, 0), and halved it is (-2, 0).
    child.SetPosition({10, -4, 0});
    EXPECT_NEAR(child.localPosition().x, -2, 1e-5);
    EXPECT_NEAR(child.localPosition().y, 0, 1e-5);
    EXPECT_EQ(child.lossyScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(child.Path(), "parent/child");
    // With true, the child keeps its place in the world, so its own values have to take over what
    // the parent contributed, including the scale of 2.
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.position().x, 10, 1e-5);
    EXPECT_NEAR(child.position().y, -4, 1e-5);
    EXPECT_EQ(child.lossyScale(), (Vec3{2, 2, 1}));
}

TEST_F(Objects, SceneChangeKeepsOnlyObjectsKeptAlive) {
    auto& kept = world.CreateObject("AudioSources");
    world.CreateObject("child", &kept);
    world.KeepAlive(*kept.FindChild("child"));  // keeps its root
    auto& gone = world.CreateObject("Old");
    Ref<GameObject> goneRef(&gone);
    // The function given here fills the new scene. Until the step ends the frame, the old objects
    // can still be found.
    world.RequestSceneChange("Next", [](engine::World& w) { w.CreateObject("New"); });
    EXPECT_NE(world.FindByName("Old"), nullptr);  // not before the end of the frame
    Step();
    EXPECT_FALSE(goneRef);
    EXPECT_NE(world.FindByName("AudioSources"), nullptr);
    // The child was the one named in KeepAlive, and it survives together with its root.
    EXPECT_NE(world.FindPath("AudioSources/child"), nullptr);
    EXPECT_NE(world.FindByName("New"), nullptr);
    EXPECT_EQ(world.SceneName(), "Next");
}

TEST_F(Objects, MissingRequiredReferenceLogsOneLineAndTheFrameGoesOn) {
    auto& holder = world.CreateObject("Canvas");
    auto& needy = world.CreateObject("Panel", &holder).AddComponent<Needy>();
    // Created after the failing script so that its frame hook comes later; a count of 1 then
    // proves that the error did not cut the frame short.
    auto& after = world.CreateObject("After").AddComponent<Probe>();
    Step();
    ASSERT_EQ(ErrorCount(), 1);
    // The line names the script type, the full path of its object, the hook and the empty field;
    // the parent is there to show the path.
    EXPECT_EQ(LogCount("Needy on Canvas/Panel in OnFrame: missing reference: field 'required'"), 1);
    EXPECT_EQ(after.frames, 1);
    Step();
    EXPECT_EQ(needy.frames, 2);
    EXPECT_EQ(after.frames, 2);
    // The failure is logged again in the second frame, not just once.
    EXPECT_EQ(ErrorCount(), 2);
}

TEST_F(Objects, NamedMessageReachesEveryScriptThatHasIt) {
    auto& o = world.CreateObject("o");
    auto& p1 = o.AddComponent<Probe>();
    auto& p2 = o.AddComponent<Probe>();
    // This script has no "Add" operation and must be passed over without an error.
    o.AddComponent<Linker>();
    o.SendMessage("Add", 5);
    EXPECT_EQ(p1.total, 5);
    EXPECT_EQ(p2.total, 5);
    o.SendMessage("Nobody", {});
    EXPECT_EQ(ErrorCount(), 0);
    // The third argument asks for a receiver, which turns the silent miss above into a log line.
    o.SendMessage("Nobody", {}, true);
    EXPECT_EQ(LogCount("message 'Nobody' to o has no receiver"), 1);
}

TEST_F(Objects, RayCastPicksNearestThenNewestEnabledColliderOnActiveObjects) {
    // The three boxes share x and y, so (0.5, 0.5) lies inside all of them, and the choice falls
    // to z, creation order and the on/off flags.
    auto make = [&](const char* name, float z, const char* tag) -> engine::Collider2D& {
        auto& o = world.CreateObject(name);
        o.SetLocalPosition({0, 0, z});
        o.SetTag(tag);
        auto& c = o.AddComponent<engine::Collider2D>();
        c.size = {2, 2};
        return c;
    };
    auto& back = make("back", 1, "Collider");
    auto& front1 = make("front1", 0, "Start");
    auto& front2 = make("front2", 0, "Path");
    (void)back;
    // Both front boxes are at z 0, ahead of the one at 1; front2 wins the tie because it was made
    // last.
    EXPECT_EQ(engine::Physics2D::Raycast(world, {0.5f, 0.5f}).object, front2.Owner());
    front2.enabled = false;
    EXPECT_EQ(engine::Physics2D::Raycast(world, {0.5f, 0.5f}).tag, "Start");
    // The first box was taken out by its own flag, this one by its object; either is enough to let
    // the ray through.
    front1.Owner()->SetActive(false);
    EXPECT_EQ(engine::Physics2D::Raycast(world, {0.5f, 0.5f}).object->name(), "back");
    // A miss gives a result that converts to false.
    EXPECT_FALSE(engine::Physics2D::Raycast(world, {5, 5}));
}

TEST_F(Objects, CollidersFollowTheirTransform) {
    struct Case {
        engine::ColliderKind kind;
        Vec3 position, scale;
        engine::Vec2 inside, outside;
    };
    // The points lie close to the edges. The box at x 3 is stretched along x, so 3.9 is inside and
    // 4.1 outside. The circle is probed along y although only x is doubled, so the larger scale
    // counts. For the triangle, taking away the position gives (0.1, 0.1), which is inside, and
    // (-0.5, 0.5), which is left of it.
    const Case cases[] = {
        {engine::ColliderKind::Box, {3, 0, 0}, {2, 1, 1}, {3.9f, 0.4f}, {4.1f, 0}},
        {engine::ColliderKind::Circle, {0, 3, 0}, {2, 1, 1}, {0, 3.9f}, {0, 4.1f}},
        {engine::ColliderKind::Polygon, {-3, 0, 0}, {1, 1, 1}, {-2.9f, 0.1f}, {-3.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        engine::World w;
        auto& o = w.CreateObject("o");
        o.SetLocalPosition(c.position);
        o.SetLocalScale(c.scale);
        auto& col = o.AddComponent<engine::Collider2D>();
        col.kind = c.kind;
        col.points = {{0, 0}, {1, 0}, {0, 1}};
        EXPECT_TRUE(col.OverlapPoint(c.inside)) << col.TypeName();
        EXPECT_FALSE(col.OverlapPoint(c.outside)) << col.TypeName();
    }
}

TEST_F(Objects, CameraTurnsScreenPixelsIntoWorldPositions) {
    world.SetScreenSize(800, 400);
    auto& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.SetLocalPosition({1, 1, -10});
    auto& c = cam.AddComponent<engine::Camera>();
    c.orthographicSize = 5;
    ASSERT_EQ(world.MainCamera(), &c);
    EXPECT_FLOAT_EQ(c.Aspect(), 2.0f);
    // The size of 5 is half the visible height, and the aspect of 2 makes half the width 10. Pixel
    // (0, 0) is therefore (1 - 10, 1 - 5) = (-9, -4), the lower left corner.
    Vec3 corner = c.ScreenToWorld({0, 0});
    EXPECT_FLOAT_EQ(corner.x, -9);
    EXPECT_FLOAT_EQ(corner.y, -4);
    Vec3 centre = c.ScreenToWorld({400, 200});
    EXPECT_FLOAT_EQ(centre.x, 1);
    EXPECT_FLOAT_EQ(centre.y, 1);
    // The opposite corner, (1 + 10, 1 + 5), has to come back as the full screen size.
    engine::Vec2 back = c.WorldToScreen({11, 6, 0});
    EXPECT_FLOAT_EQ(back.x, 800);
    EXPECT_FLOAT_EQ(back.y, 400);
}

}  // namespace
