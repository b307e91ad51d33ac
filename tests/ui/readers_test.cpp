// Scene-file readers of the UI components: values, references, bindings,
// and the warnings for what a file gets wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/kit/probe.h"
#include "tests/ui/ui_fixture.h"

using engine::GameObject;
using nlohmann::json;

namespace {

// Stands in for the scene loader: resolves object paths after reading and
// hands out generated sprites.
class FakeContext : public engine::SceneContext {
  public:
    explicit FakeContext(engine::World& w) : world(w) {}
    void Warn(const std::string& m) override { warnings.push_back(m); }
    // Only stores the request: the object may not exist while the component is being read, so the
    // path is looked up in Finish.
    void DeferObjectRef(const json& ref, std::function<void(GameObject*)> assign) override {
        deferred.emplace_back(ref, std::move(assign));
    }
    // Any sprite path except missing.png succeeds, which gives tests one path for the failing
    // case. Other asset types fail too, with a warning and null.
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& type,
                                             const std::string& path) override {
        if (type != "sprite" || path == "missing.png") {
            Warn("no " + type + " at " + path);
            return nullptr;
        }
        auto s = engine::MakeSolidSprite(4, 2, {1, 1, 1, 1}, path);
        // Tests and the dump recognise the sprite by this path, since the generated pixels are
        // alike for each one.
        s->path = path;
        return s;
    }
    GameObject* LoadTemplate(const std::string&) override { return nullptr; }
    // Resolves the stored references in the order they were read. Clearing the list keeps a later
    // Read on the same context from running these assignments again.
    void Finish() {
        for (auto& [ref, assign] : deferred)
            assign(world.FindPath(ref["object"].get<std::string>()));
        deferred.clear();
    }
    // Matches part of a warning, so tests need not spell out the whole message.
    bool Warned(const std::string& text) const {
        for (const auto& w : warnings)
            if (w.find(text) != std::string::npos) return true;
        return false;
    }
    engine::World& world;
    std::vector<std::string> warnings;
    std::vector<std::pair<json, std::function<void(GameObject*)>>> deferred;
};

class Readers : public uitest::UiFixture {
  protected:
    // The types must be registered before Read looks them up by name. Probe is included because
    // the button bindings call a script.
    Readers() : ctx(world) {
        engine::RegisterUiComponents();
        testkit::Probe::RegisterType();
    }
    // Reads the component onto the object as a loader would.
    template <class T>
    T& Read(GameObject& o, const json& j) {
        // The order is that of a loader: create, read the values, attach to the object, then
        // resolve references. Bindings are resolved last, when the component already has its
        // owner. The cast throws if T does not match the type named in the JSON.
        const engine::ComponentType* type = engine::ComponentTypes::Get().Find(j["type"]);
        EXPECT_NE(type, nullptr);
        auto c = type->create();
        type->read(*c, j, ctx);
        T& typed = dynamic_cast<T&>(o.AdoptComponent(std::move(c)));
        ctx.Finish();
        return typed;
    }
    FakeContext ctx;
};

TEST_F(Readers, ImageReadsItsValuesAndClampsTheFill) {
    GameObject& o = AddUi("Pic", nullptr);
    auto& im = Read<engine::Image>(o, json::parse(R"({"type": "Image", "sprite": "sprites/hand.png",
        "color": [1, 0, 0, 0.5], "imageType": "Filled", "fillMethod": "Radial360",
        "fillOrigin": "Left", "fillClockwise": false, "fillAmount": 3, "raycastTarget": false})"));
    ASSERT_TRUE(im.sprite);
    EXPECT_EQ(im.sprite->path, "sprites/hand.png");
    EXPECT_EQ(im.color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(im.type, engine::ImageType::Filled);
    // The origin is stored as a plain number, because what it means depends on the fill method.
    EXPECT_EQ(im.fillOrigin, static_cast<int>(engine::FillOrigin360::Left));
    EXPECT_FALSE(im.fillClockwise);
    EXPECT_EQ(im.FillAmount(), 1);
    EXPECT_FALSE(im.raycastTarget);
    ASSERT_EQ(ctx.warnings.size(), 1u) << "only the clamped fill is worth a warning";
    EXPECT_TRUE(ctx.Warned("'fillAmount' takes a number 0..1, found 3; clamped to 1"));
    // The dump shows the value in use, 1, and not the 3 from the file.
    json dump;
    engine::ComponentTypes::Get().FindFor(im)->dump(im, dump);
    EXPECT_EQ(dump["fillAmount"], 1);
    EXPECT_EQ(dump["sprite"], "sprites/hand.png");
}

TEST_F(Readers, OriginNamesDependOnTheFillMethodWhateverTheKeyOrder) {
    // The same name can give different numbers: Top is 2 for Radial360 but 1 for Vertical.
    // Horizontal has no Top, so that case warns and stays at 0. A number is taken directly if it
    // is in range, so 3 is kept while 9 warns and leaves 0.
    struct {
        const char* json;
        int origin;
        bool warns;
    } cases[] = {
        {R"({"type": "Image", "fillOrigin": "Right", "fillMethod": "Horizontal"})", 1, false},
        {R"({"type": "Image", "fillMethod": "Radial360", "fillOrigin": "Right"})", 1, false},
        {R"({"type": "Image", "fillMethod": "Radial360", "fillOrigin": "Top"})", 2, false},
        {R"({"type": "Image", "fillMethod": "Vertical", "fillOrigin": "Top"})", 1, false},
        {R"({"type": "Image", "fillMethod": "Horizontal", "fillOrigin": "Top"})", 0, true},
        {R"({"type": "Image", "fillOrigin": 3})", 3, false},
        {R"({"type": "Image", "fillOrigin": 9})", 0, true},
    };
    for (const auto& c : cases) {
        // The context is shared by the cases, so old warnings would count against the next one.
        ctx.warnings.clear();
        GameObject& o = AddUi("Pic", nullptr);
        auto& im = Read<engine::Image>(o, json::parse(c.json));
        EXPECT_EQ(im.fillOrigin, c.origin) << c.json;
        EXPECT_EQ(!ctx.warnings.empty(), c.warns) << c.json;
    }
}

TEST_F(Readers, UnknownKeysAndBadValuesAreWarnedAndSkipped) {
    GameObject& o = AddUi("Label", nullptr);
    auto& t = Read<engine::Text>(o, json::parse(R"({"type": "Text", "text": "hi", "fontSize": "big",
        "alignment": "MiddleCenter", "colour": [1, 1, 1], "color": [0, 0, 1]})"));
    EXPECT_EQ(t.text, "hi");
    // A value of the wrong kind leaves the component's default of 14 in place, and reading goes on
    // with the other keys.
    EXPECT_EQ(t.fontSize, 14);
    EXPECT_EQ(t.alignment, engine::TextAlignment::MiddleCenter);
    // Three numbers make an opaque colour: alpha becomes 1.
    EXPECT_EQ(t.color, (engine::Color{0, 0, 1, 1}));
    EXPECT_TRUE(ctx.Warned("unknown key 'colour' skipped"));
    EXPECT_TRUE(ctx.Warned("'fontSize' takes a number 0..10000, found \"big\"; skipped"));
    EXPECT_EQ(ctx.warnings.size(), 2u);
}

TEST_F(Readers, AButtonsOnClickBindingsReachTheirScripts) {
    // The target and its script must exist before the button is read, because Read resolves the
    // bindings straight away.
    GameObject& target = world.CreateObject("Target");
    auto& probe = target.AddComponent<testkit::Probe>();
    GameObject& o = AddBox("Play", {400, 300}, {100, 100});
    // The second binding names no script, so it is found by its operation alone.
    Read<engine::Button>(o, json::parse(R"({"type": "Button", "interactable": true,
        "onClick": [{"object": "Target", "script": "Probe", "operation": "Add", "argument": 5},
                    {"object": "Target", "operation": "Tick"}]})"));
    EXPECT_TRUE(ctx.warnings.empty());
    // The button needs a layout before a tap can hit it.
    Step();
    Tap(400, 300);
    // One tap runs both bindings, and the argument 5 arrives as the amount added.
    EXPECT_EQ(probe.total, 5);
    EXPECT_EQ(probe.ticks, 1);
}

TEST_F(Readers, ScrollViewResolvesItsContentAndDragBindings) {
    GameObject& view = AddBox("List", {400, 300}, {200, 200});
    GameObject& content = AddUi("Items", &view);
    // The path starts at the root, and AddBox has put the list under the canvas. The drag binding
    // is wrong on purpose, as Items carries no script.
    auto& s = Read<engine::ScrollView>(view, json::parse(R"({"type": "ScrollView",
        "content": {"object": "Canvas/List/Items"}, "horizontal": false,
        "movementType": "Clamped", "decelerationRate": 0.2,
        "onEndDrag": [{"object": "Canvas/List/Items", "operation": "Nothing"}]})"));
    EXPECT_EQ(s.content.TryGet(), &content);
    EXPECT_FALSE(s.horizontal);
    EXPECT_EQ(s.movementType, engine::ScrollMovement::Clamped);
    EXPECT_FLOAT_EQ(s.decelerationRate, 0.2f);
    // A binding whose operation is unknown stays in the list; the fault shows only as a warning.
    ASSERT_EQ(s.onEndDrag.size(), 1u);
    EXPECT_TRUE(ctx.Warned("no script on Canvas/List/Items has the operation 'Nothing'"));
}

TEST_F(Readers, ACanvasWithADesignSizeScalesToTheScreen) {
    GameObject& root = world.CreateObject("Menu");
    auto& c = Read<engine::Canvas>(root, json::parse(R"({"type": "Canvas",
        "referenceResolution": [400, 300], "matchWidthOrHeight": 1, "sortOrder": 3})"));
    // The file gives no scale mode. A reference resolution alone is enough to switch to scaling
    // with the screen.
    EXPECT_EQ(c.scaleMode, engine::CanvasScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(c.sortOrder, 3);
    Step();
    // 800 / 400 and 600 / 300 are both 2, so the match factor makes no difference here.
    EXPECT_FLOAT_EQ(c.CurrentScaleFactor(), 2);
    auto& world2 =
        Read<engine::Canvas>(world.CreateObject("Board"),
                             json::parse(R"({"type": "Canvas", "renderMode": "WorldSpace"})"));
    EXPECT_FALSE(world2.IsOverlay());
}

TEST_F(Readers, GridAndParticleValues) {
    GameObject& g = AddUi("Grid", nullptr);
    auto& grid = Read<engine::GridLayoutGroup>(g, json::parse(R"({"type": "GridLayoutGroup",
        "cellSize": [100, 50], "spacing": [10, 10], "constraint": "FixedColumnCount",
        "constraintCount": 3, "childAlignment": "MiddleCenter",
        "padding": {"left": 4, "top": 2}})"));
    EXPECT_EQ(grid.cellSize, (engine::Vec2{100, 50}));
    EXPECT_EQ(grid.constraintCount, 3);
    // Left comes first and top third; the sides the file leaves out are 0.
    EXPECT_EQ(grid.padding, (engine::Padding{4, 0, 2, 0}));
    auto& fx = Read<engine::ParticleEffect>(world.CreateObject("Sparks"), json::parse(R"({
        "type": "ParticleEffect", "emissionRate": 30, "seed": 7, "gravity": [0, -9.8],
        "maxParticles": -1})"));
    EXPECT_FLOAT_EQ(fx.emissionRate, 30);
    EXPECT_EQ(fx.seed, 7u);
    // A negative count is skipped and not clamped to 0, so the default of 200 remains. This
    // differs from fillAmount, which is clamped.
    EXPECT_EQ(fx.maxParticles, 200);
    EXPECT_TRUE(ctx.Warned("'maxParticles'"));
}

TEST_F(Readers, AMissingSpriteLeavesAPlainImage) {
    GameObject& o = AddUi("Pic", nullptr);
    auto& im = Read<engine::Image>(o, json::parse(R"({"type": "Image", "sprite": "missing.png"})"));
    EXPECT_FALSE(im.sprite);
    EXPECT_TRUE(ctx.Warned("no sprite at missing.png"));
    // The warning comes from the context, and the reader adds none of its own.
    EXPECT_EQ(ctx.warnings.size(), 1u);
}

}  // namespace
