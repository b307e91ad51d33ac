// Objects, hierarchy, transforms, engine components, load order and bindings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/world.h"
#include "tests/scene/scene_kit.h"

namespace scenetest {
namespace {

using engine::GameObject;

// Feeds scene JSON to the loader and checks the world that results: hierarchy and transforms,
// scripts and their creation hooks, colliders, cameras and bindings. Load takes the text and
// returns the root objects, Errors() gives the error lines logged, and Find fetches an object for
// a closer look. Binding tests go on to call Invoke or InvokeAll, then read the counters kept by
// the target scripts.
class StructureTest : public SceneFixture {
  protected:
    // GoogleTest builds a new fixture object for each test, so this runs ahead of every body.
    // Created() would otherwise still hold names from an earlier test in the same process.
    StructureTest() { Everything::Created().clear(); }
};

TEST_F(StructureTest, BuildsObjectsWithTheirHierarchyFlagsAndTransforms) {
    auto roots = Load(R"({"objects": [
      {"name": "Canvas", "tag": "UI", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
       "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "anchoredPosition": [5, 6],
                "sizeDelta": [-10, -20]},
       "children": [
         {"name": "First", "active": false},
         {"name": "Second", "position": [1, 0], "children": [{"name": "Deep"}]}
       ]},
      {"name": "Canvas"},
      {"name": "Off", "active": false}
    ]})");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    ASSERT_EQ(roots.size(), 3u);
    GameObject& canvas = *roots[0];
    EXPECT_EQ(canvas.tag(), "UI");
    EXPECT_FLOAT_EQ(canvas.localPosition().z, 3.0f);
    EXPECT_FLOAT_EQ(canvas.local().localEulerAngles.z, 90.0f);
    EXPECT_FLOAT_EQ(canvas.localScale().x, 2.0f);
    ASSERT_TRUE(canvas.HasRect());
    EXPECT_FLOAT_EQ(canvas.TryRect()->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(canvas.TryRect()->pivot.y, 1.0f);
    EXPECT_FLOAT_EQ(canvas.TryRect()->anchoredPosition.y, 6.0f);
    EXPECT_FLOAT_EQ(canvas.TryRect()->sizeDelta.y, -20.0f);
    ASSERT_EQ(canvas.ChildCount(), 2);
    EXPECT_EQ(canvas.Child(0)->name(), "First");
    EXPECT_FALSE(canvas.Child(0)->activeSelf());
    // A rect belongs only to an object whose own entry has one; Second gets none although its
    // parent does.
    EXPECT_FALSE(canvas.Child(1)->HasRect());
    EXPECT_EQ(canvas.Child(1)->Child(0)->Path(), "Canvas/Second/Deep");
    EXPECT_TRUE(canvas.Child(1)->Child(0)->activeInHierarchy());
    EXPECT_TRUE(roots[1]->activeSelf());
    EXPECT_FALSE(roots[2]->activeSelf());
    // Parent's rotation and scale carry into the child's world position.
    EXPECT_NEAR(canvas.Child(1)->position().x, 1.0f, 1e-5);
    // Local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees about z to (0, 2), then moved by
    // the parent's (1, 2) to (1, 4). Translating before the scale or the turn would give a
    // different point.
    EXPECT_NEAR(canvas.Child(1)->position().y, 4.0f, 1e-5);
}

TEST_F(StructureTest, CreationHooksRunAfterTheWholeFileIsBuiltInFileOrder) {
    // The targets cover both directions: Early points forward to Late/Leaf, while EarlyKid and
    // Leaf point back to Early. Hooks run depth first, so EarlyKid comes before anything under
    // Late.
    Load(R"({"objects": [
      {"name": "Early", "components": [{"type": "Everything", "fields": {"target": {"object": "Late/Leaf"}}}],
       "children": [{"name": "EarlyKid", "components": [{"type": "Everything",
                                                        "fields": {"target": {"object": "Early"}}}]}]},
      {"name": "Sleeping", "active": false, "components": [{"type": "Everything"}]},
      {"name": "Late", "children": [{"name": "Leaf", "components": [{"type": "Everything",
                                                                    "fields": {"target": {"object": "Early"}}}]},
                                    {"name": "Off", "active": false,
                                     "components": [{"type": "Everything"}]}]}
    ]})");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // References to objects later in the file are already set when OnCreate runs.
    EXPECT_EQ(Everything::Created(),
              (std::vector<std::string>{"Early:Leaf", "EarlyKid:Early", "Leaf:Early"}));
    // Sleeping and Late/Off are missing from the list above because inactive objects do not get
    // their hook at load. Activation runs it, and with no Step in between, it must have run before
    // SetActive returns.
    Find("Sleeping").SetActive(true);
    // An entry reads owner:target, with a dash when the target field is unset.
    EXPECT_EQ(Everything::Created().back(), "Sleeping:-");
}

TEST_F(StructureTest, AScriptMarkedDisabledStaysDisabled) {
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Everything", "enabled": false},
                                                     {"type": "Helper", "enabled": true}]}]})");
    EXPECT_FALSE(Find("A").GetComponent<Everything>()->enabled());
    EXPECT_TRUE(Find("A").GetComponent<Helper>()->enabled());
}

TEST_F(StructureTest, DuplicateNamesResolveToTheFirstInFileOrder) {
    Load(R"({"objects": [
      {"name": "Twin", "children": [{"name": "Kid", "tag": "first"}, {"name": "Kid", "tag": "second"}]},
      {"name": "Twin", "tag": "later"},
      {"name": "Holder", "components": [{"type": "Everything", "fields": {"target": {"object": "Twin/Kid"}}}]}
    ]})");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // Both Kids share the path Twin/Kid, so only the tag can tell which one was chosen.
    EXPECT_EQ(Find("Holder").GetComponent<Everything>()->target->tag(), "first");
}

TEST_F(StructureTest, ReadsCollidersAndCameras) {
    Load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 3, "background": "#102030"}]},
      {"name": "Other Camera", "components": [{"type": "Camera"}]},
      {"name": "Box", "position": [4, 0, 0],
       "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [1, 0]}]},
      {"name": "Ball", "components": [{"type": "CircleCollider2D", "radius": 0.25, "enabled": false}]},
      {"name": "Tri", "position": [-5, 0, 0],
       "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]}
    ]})");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    engine::Camera* cam = world.MainCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->Owner()->name(), "Main Camera");
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3.0f);
    // Colour text is read as hex pairs scaled to 0..1: the green pair 20 is 32, and 32 / 255 is
    // about 0.125.
    EXPECT_NEAR(cam->background.g, 0x20 / 255.0f, 1e-6);
    auto* box = Find("Box").GetComponent<engine::Collider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TypeName(), "BoxCollider2D");
    auto* ball = Find("Ball").GetComponent<engine::Collider2D>();
    EXPECT_EQ(ball->TypeName(), "CircleCollider2D");
    EXPECT_FALSE(ball->enabled);
    EXPECT_FLOAT_EQ(ball->radius, 0.25f);
    EXPECT_EQ(Find("Tri").GetComponent<engine::Collider2D>()->points.size(), 3u);
    // The offset box spans x 4..6 in the world.
    EXPECT_EQ(engine::Physics2D::Raycast(world, {5.5f, 0.2f}).object, &Find("Box"));
    // Without the offset the box would span x 3..5 and this point would hit, so the miss proves
    // that the offset is applied.
    EXPECT_EQ(engine::Physics2D::Raycast(world, {3.5f, 0.2f}).object, nullptr);
    // Relative to Tri's position this is (0.2, 0.1), inside the triangle because 0.2 + 0.1 is
    // below 1.
    EXPECT_EQ(engine::Physics2D::Raycast(world, {-4.8f, 0.1f}).object, &Find("Tri"));
    // Ball has no position entry and so sits at the origin; only its enabled flag keeps this from
    // being a hit.
    EXPECT_EQ(engine::Physics2D::Raycast(world, {0, 0}).object, nullptr);  // the disabled ball
}

TEST_F(StructureTest, BindingsCallTheirOperationsWithTheirArguments) {
    Load(R"({"objects": [
      {"name": "Target", "components": [{"type": "Helper"}, {"type": "Everything"}]},
      {"name": "Button", "components": [{"type": "Clicker", "onClick": [
        {"object": "Target", "script": "Helper", "operation": "Ping"},
        {"object": "Target", "operation": "Add", "argument": 3},
        {"object": "Target", "script": "Everything", "operation": "Scale", "argument": 1.5},
        {"object": "Target", "operation": "Flag", "argument": true},
        {"object": "Target", "operation": "Say", "argument": "hi"},
        {"object": "Target", "operation": "Pick", "argument": {"object": "Button"}}
      ]}]}
    ]})");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    auto& clicks = Find("Button").GetComponent<Clicker>()->onClick;
    ASSERT_EQ(clicks.size(), 6u);
    engine::InvokeAll(clicks);
    // The second round separates operations that accumulate from those that assign: Add gives 3 +
    // 3 = 6 and Say leaves two entries, while Scale stays at 1.5.
    engine::InvokeAll(clicks);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    auto* helper = Find("Target").GetComponent<Helper>();
    auto* every = Find("Target").GetComponent<Everything>();
    // "Ping" names Helper, so Everything's own Ping is not called.
    EXPECT_EQ(helper->pings, 2);
    EXPECT_EQ(every->pings, 0);
    EXPECT_EQ(every->total, 6);
    EXPECT_FLOAT_EQ(every->factor, 1.5f);
    EXPECT_TRUE(every->flag);
    EXPECT_EQ(every->said, (std::vector<std::string>{"hi", "hi"}));
    EXPECT_EQ(every->picked, "Button");
    EXPECT_EQ(engine::DumpBinding(clicks[5])["argument"]["object"], "Button");
}

TEST_F(StructureTest, ABindingWithoutScriptReachesEveryScriptThatHasTheOperation) {
    Load(R"({"objects": [
      {"name": "Target", "components": [{"type": "Helper"}, {"type": "Everything"}, {"type": "Helper"}]},
      {"name": "Button", "components": [{"type": "Clicker", "onClick": [{"object": "Target", "operation": "Ping"}]}]}
    ]})");
    engine::InvokeAll(Find("Button").GetComponent<Clicker>()->onClick);
    auto helpers = Find("Target").GetComponents<Helper>();
    // One round pings each of the two Helpers once, giving 2, and Everything once, since the
    // binding names no script to narrow the search.
    EXPECT_EQ(helpers[0]->pings + helpers[1]->pings, 2);
    EXPECT_EQ(Find("Target").GetComponent<Everything>()->pings, 1);
}

TEST_F(StructureTest, ABindingWhoseTargetIsGoneLogsOneLine) {
    Load(R"({"objects": [
      {"name": "Target", "components": [{"type": "Helper"}]},
      {"name": "Button", "components": [{"type": "Clicker", "onClick": [
          {"object": "Target", "script": "Helper", "operation": "Ping"}]}]}
    ]})");
    // The copied binding refers to its target without keeping it alive, which is what Invoke has
    // to notice.
    engine::Binding b = Find("Button").GetComponent<Clicker>()->onClick[0];
    world.Destroy(Find("Target"));
    Step();
    // Empties the log so that the count below covers Invoke alone.
    engine::Log::Clear();
    EXPECT_FALSE(engine::Invoke(b));
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("'Helper.Ping': the target object is gone"));
}

TEST_F(StructureTest, ABindingToAnObjectWithoutTheScriptLogsOneLine) {
    GameObject& o = world.CreateObject("Plain");
    // Built by hand, without the loader. The target is alive, so the failure comes from the
    // missing script.
    engine::Binding b{&o, "Helper", "Ping", {}};
    EXPECT_FALSE(engine::Invoke(b));
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("on Plain: there is no Helper script"));
}

TEST_F(StructureTest, HostileButWellFormedFilesLoadWithoutHarm) {
    // 64 levels of children (the limit), a collider with many points, and
    // numbers at the edges of what JSON can say.
    nlohmann::json deep = {{"name", "L64"}};
    // Built from the inside out: L63 wraps L64, and the loop ends with L1 outermost. {deep}
    // becomes an array holding one child.
    for (int i = 63; i >= 1; --i) deep = {{"name", "L" + std::to_string(i)}, {"children", {deep}}};
    nlohmann::json points = nlohmann::json::array();
    // The pairs of remainders repeat after 77 points, so the outline revisits the same places many
    // times; the count checked below shows that duplicates are kept.
    for (int i = 0; i < 100000; ++i) points.push_back({i % 7, i % 11});
    nlohmann::json doc = {
        {"objects",
         {deep,
          {{"name", "Poly"}, {"components", {{{"type", "PolygonCollider2D"}, {"points", points}}}}},
          {{"name", "Edges"},
           {"components",
            {{{"type", "Everything"},
              {"fields", {{"i", 1e300}, {"f", -1e300}, {"c", -1}, {"mood", 99999999999}}}}}}}}}};
    Load(doc.dump());
    // One error for each field value that does not fit, and none for the depth or the point count.
    // The remaining objects are still built.
    EXPECT_EQ(Errors().size(), 4u);  // the four edge values
    EXPECT_EQ(Find("Poly").GetComponent<engine::Collider2D>()->points.size(), 100000u);
    std::string path = "L1";
    for (int i = 2; i <= 64; ++i) path += "/L" + std::to_string(i);
    EXPECT_NE(world.FindPath(path), nullptr);
}

}  // namespace
}  // namespace scenetest
