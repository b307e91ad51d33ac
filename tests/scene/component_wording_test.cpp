// Every engine component type and every script reads its keys through the
// one description: the same mistake reads the same in every type, script or
// not, and numbers outside their range are refused or clamped as each key
// declares.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/camera.h"
#include "engine/physics2d.h"
#include "engine/reflect.h"
#include "engine/scene/component_types.h"
#include "engine/scene/core_components.h"
#include "engine/scene/field_reader.h"
#include "engine/ui/ui.h"

namespace {

using nlohmann::json;

// Small JSON bodies are read into components and into a script, and the warnings that come out are
// compared word for word. ReadAs picks the reader by type name: a registered component type reads
// the body itself, otherwise the described fields of a registered script are read from it. Both
// report to a Recorder, which takes the place of the scene and keeps only the warnings. The object
// is then checked to see whether a value was taken, clamped or refused. Types must be registered
// before ReadAs can find them, so the suite and the single tests do that first.
class Recorder : public engine::SceneContext {
  public:
    void Warn(const std::string& m) override { warnings.push_back(m); }
    // The callback is dropped uncalled, so a key that refers to another object would stay
    // unresolved; none of the bodies below has such a key.
    void DeferObjectRef(const json&, std::function<void(engine::GameObject*)>) override {}
    std::shared_ptr<engine::Asset> LoadAsset(const std::string&, const std::string&) override {
        return nullptr;
    }
    engine::GameObject* LoadTemplate(const std::string&) override { return nullptr; }
    std::vector<std::string> warnings;
};

// The gap between the values lets the tests tell a value from a position: 1 is Happy's place in
// the list but nobody's value and is refused, while 5 is read as Happy.
enum class Mood { Calm = 0, Happy = 5 };

// An entry of a list field, with a ranged number of its own.
struct Mark {
    // Describes each entry of Gauge's marks; a warning about an entry names the inner key,
    // 'period', not 'marks'.
    static void Reflect(engine::RecordBuilder<Mark>& r) {
        r.Field("period", &Mark::period, engine::AtLeast(0));
    }
    // Not zero, so an entry whose -1 was refused can be told from one where it was raised to 0.
    int period = 15;
};

// A script with a field of each kind the scenes use, some of them in a range.
class Gauge : public engine::Script {
  public:
    // The names given here are the JSON keys. AtLeast(1) does not say what happens outside the
    // range, and such values are refused; Between is told to clamp. So a count of 0 leaves count
    // at 3, while a level of 2 becomes 1.
    static void Reflect(engine::TypeBuilder<Gauge>& t) {
        t.Field("on", &Gauge::on)
            .Field("count", &Gauge::count, engine::AtLeast(1))
            .Field("level", &Gauge::level,
                   engine::Between(0, 1, engine::ValueRange::Outside::Clamp))
            .Field("tint", &Gauge::tint)
            .Field("label", &Gauge::label)
            .Field("spot", &Gauge::spot)
            .Field("mood", &Gauge::mood, {{"Calm", 0}, {"Happy", 5}})
            .Field("picture", &Gauge::picture)
            .Field("steps", &Gauge::steps)
            .Field("marks", &Gauge::marks);
    }
    bool on = false;
    // 2.5 cut to 2, or 0 raised to 1, would both differ from this 3, so the tests can see that a
    // refused value is not bent to fit.
    int count = 3;
    // Halfway, so the default is neither of the ends that clamping can give.
    float level = 0.5f;
    engine::Color tint{1, 1, 1, 1};
    std::string label = "gauge";
    engine::Vec3 spot{};
    Mood mood = Mood::Calm;
    std::shared_ptr<engine::Sprite> picture;
    std::vector<float> steps;
    std::vector<Mark> marks;
};

// Reads body as the component of that type, or as the fields of that script.
std::unique_ptr<engine::Component> ReadAs(const std::string& type, const json& body,
                                          engine::SceneContext& ctx) {
    // Component types are looked up first, so a script registered under a component's name would
    // not be reached here.
    if (const engine::ComponentType* component = engine::ComponentTypes::Get().Find(type)) {
        std::unique_ptr<engine::Component> made = component->create();
        // The reader gets the body as it is, even when it is not an object: [1, 2] ends in a
        // warning and a component that still has its defaults.
        component->read(*made, body, ctx);
        return made;
    }
    const engine::TypeInfo* script = engine::Registry::Get().Find(type);
    // An unregistered name gives null and no warning.
    if (!script) return nullptr;
    std::unique_ptr<engine::Script> made = script->create();
    engine::ReadFields(body, script->fields, made.get(), ctx);
    return made;
}

struct Case {
    // Becomes the test's name through the function at the end of the table, so it must be unique
    // and made of letters and digits only.
    const char* name;
    const char* type;
    const char* body;
    const char* warning;  // the whole of the one warning expected
    // What the component holds afterwards; refused values leave the default.
    std::function<bool(const engine::Component&)> holds;
};

// Wraps a check on one concrete type so that rows for all types fit the same field. The cast is
// unchecked: T must be the type that the row's type name creates or a base of it, as Collider2D is
// for the box and circle rows. The check is captured by copy because the wrapper outlives this
// call.
template <class T>
std::function<bool(const engine::Component&)> Holds(std::function<bool(const T&)> check) {
    return [check](const engine::Component& c) { return check(static_cast<const T&>(c)); };
}

class ComponentWording : public ::testing::TestWithParam<Case> {
  protected:
    // Runs once before the first row; ReadAs finds nothing that these calls have not registered.
    static void SetUpTestSuite() {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        engine::RegisterAudioComponents();
        engine::RegisterAnimComponents();
        engine::Registry::Get().Register<Gauge>("Gauge");
    }
};

TEST_P(ComponentWording, OneWarningInTheSharedWording) {
    const Case& c = GetParam();
    Recorder ctx;
    std::unique_ptr<engine::Component> made = ReadAs(c.type, json::parse(c.body), ctx);
    ASSERT_NE(made, nullptr) << c.type;
    // Exactly one: a value reported twice fails as surely as one taken silently. The assertion
    // also ends the test before warnings[0] could index an empty vector.
    ASSERT_EQ(ctx.warnings.size(), 1u) << c.body;
    EXPECT_EQ(ctx.warnings[0], c.warning);
    EXPECT_TRUE(c.holds(*made)) << c.body;
}

using engine::AudioSource;
using engine::Collider2D;
using engine::Image;
using engine::ParticleEffect;
using engine::ScrollView;

// To read a row: {"volume": 2} lies outside 0..1, so the warning ends in "clamped to 1" and
// volume() must then be 1; {"radius": -1} is refused, so the warning ends in "skipped" and radius
// must still be 0.5. Where the check just returns true, the warning alone is tested.
INSTANTIATE_TEST_SUITE_P(
    Types, ComponentWording,
    ::testing::Values(
        // A wrong kind of value: the same words whatever the type.
        Case{"ImageBool", "Image", R"({"enabled": "yes"})",
             "'enabled' takes true or false, found \"yes\"; skipped",
             Holds<Image>([](const Image& i) { return i.enabled; })},
        Case{"AudioBool", "AudioSource", R"({"mute": "yes"})",
             "'mute' takes true or false, found \"yes\"; skipped",
             Holds<AudioSource>([](const AudioSource& a) { return !a.mute(); })},
        Case{"AnimatorBool", "Animator", R"({"enabled": "yes"})",
             "'enabled' takes true or false, found \"yes\"; skipped",
             Holds<engine::Animator>([](const engine::Animator& a) { return a.enabled; })},
        Case{"ColliderBool", "BoxCollider2D", R"({"enabled": "yes"})",
             "'enabled' takes true or false, found \"yes\"; skipped",
             Holds<Collider2D>([](const Collider2D& c) { return c.enabled; })},
        Case{"CameraColour", "Camera", R"({"background": "blue"})",
             "'background' takes a colour [r, g, b, a] or \"#rrggbb\", found \"blue\"; skipped",
             Holds<engine::Camera>([](const engine::Camera&) { return true; })},
        Case{"TextColour", "Text", R"({"color": "blue"})",
             "'color' takes a colour [r, g, b, a] or \"#rrggbb\", found \"blue\"; skipped",
             Holds<engine::Text>([](const engine::Text&) { return true; })},
        // Unknown keys and bodies that are not objects.
        Case{"TextUnknown", "Text", R"({"colour": [1, 0, 0]})", "unknown key 'colour' skipped",
             Holds<engine::Text>([](const engine::Text&) { return true; })},
        Case{"AudioUnknown", "AudioSource", R"({"pitch": 2})", "unknown key 'pitch' skipped",
             Holds<AudioSource>([](const AudioSource&) { return true; })},
        Case{"CircleUnknown", "CircleCollider2D", R"({"size": [1, 1]})",
             "unknown key 'size' skipped",
             Holds<Collider2D>([](const Collider2D& c) { return c.size.x == 1; })},
        Case{"AnimatorNotObject", "Animator", "[1, 2]", "a component must be a JSON object",
             Holds<engine::Animator>([](const engine::Animator& a) { return a.enabled; })},
        Case{"GridNotObject", "GridLayoutGroup", "3", "a component must be a JSON object",
             Holds<engine::GridLayoutGroup>([](const engine::GridLayoutGroup&) { return true; })},
        // Refused: the value keeps its default.
        Case{"ScrollDecelerationRefused", "ScrollView", R"({"decelerationRate": 2})",
             "'decelerationRate' takes a number 0..1, found 2; skipped",
             Holds<ScrollView>([](const ScrollView& s) { return s.decelerationRate == 0.135f; })},
        Case{"RadiusRefused", "CircleCollider2D", R"({"radius": -1})",
             "'radius' takes a number >= 0, found -1; skipped",
             Holds<Collider2D>([](const Collider2D& c) { return c.radius == 0.5f; })},
        Case{"MaxParticlesRefused", "ParticleEffect", R"({"maxParticles": 200000})",
             "'maxParticles' takes an integer 0..100000, found 200000; skipped",
             Holds<ParticleEffect>([](const ParticleEffect& p) { return p.maxParticles == 200; })},
        Case{"GridCountRefused", "GridLayoutGroup", R"({"constraintCount": 0})",
             "'constraintCount' takes an integer >= 1, found 0; skipped",
             Holds<engine::GridLayoutGroup>([](const engine::GridLayoutGroup& g) {
                 // Written as a bound and not as the default itself: what must be ruled out is
                 // that the refused 0 was stored.
                 return g.constraintCount >= 1;
             })},
        // Clamped: the nearest end of the range is kept.
        Case{"VolumeClampedHigh", "AudioSource", R"({"volume": 2})",
             "'volume' takes a number 0..1, found 2; clamped to 1",
             Holds<AudioSource>([](const AudioSource& a) { return a.volume() == 1; })},
        Case{"VolumeClampedLow", "AudioSource", R"({"volume": -0.5})",
             "'volume' takes a number 0..1, found -0.5; clamped to 0",
             Holds<AudioSource>([](const AudioSource& a) { return a.volume() == 0; })},
        Case{"FillClampedLow", "Image", R"({"fillAmount": -3})",
             "'fillAmount' takes a number 0..1, found -3; clamped to 0",
             Holds<Image>([](const Image& i) { return i.FillAmount() == 0; })},
        Case{"GridCornerUnknown", "GridLayoutGroup", R"({"startCorner": "Middle"})",
             "'startCorner' takes one of UpperLeft, UpperRight, LowerLeft, LowerRight, found "
             "\"Middle\"; skipped",
             Holds<engine::GridLayoutGroup>([](const engine::GridLayoutGroup&) { return true; })},
        // Script fields: the same words as the components above.
        Case{"ScriptBool", "Gauge", R"({"on": "yes"})",
             "'on' takes true or false, found \"yes\"; skipped",
             Holds<Gauge>([](const Gauge& g) { return !g.on; })},
        Case{"ScriptBoolNumber", "Gauge", R"({"on": 2})",
             "'on' takes true or false, found 2; skipped",
             Holds<Gauge>([](const Gauge& g) { return !g.on; })},
        Case{"ScriptColour", "Gauge", R"({"tint": "blue"})",
             "'tint' takes a colour [r, g, b, a] or \"#rrggbb\", found \"blue\"; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.tint.r == 1 && g.tint.b == 1; })},
        Case{"ScriptUnknown", "Gauge", R"({"colour": [1, 0, 0]})", "unknown key 'colour' skipped",
             Holds<Gauge>([](const Gauge&) { return true; })},
        Case{"ScriptInteger", "Gauge", R"({"count": 2.5})",
             "'count' takes an integer >= 1, found 2.5; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.count == 3; })},
        Case{"ScriptCountRefused", "Gauge", R"({"count": 0})",
             "'count' takes an integer >= 1, found 0; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.count == 3; })},
        Case{"ScriptLevelClampedHigh", "Gauge", R"({"level": 2})",
             "'level' takes a number 0..1, found 2; clamped to 1",
             Holds<Gauge>([](const Gauge& g) { return g.level == 1; })},
        Case{"ScriptLevelText", "Gauge", R"({"level": "full"})",
             "'level' takes a number 0..1, found \"full\"; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.level == 0.5f; })},
        Case{"ScriptString", "Gauge", R"({"label": 7})", "'label' takes a string, found 7; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.label == "gauge"; })},
        Case{"ScriptVector", "Gauge", R"({"spot": "up"})",
             "'spot' takes [x, y, z], found \"up\"; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.spot.x == 0; })},
        Case{"ScriptEnumName", "Gauge", R"({"mood": "Sleepy"})",
             "'mood' takes one of Calm, Happy, found \"Sleepy\"; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.mood == Mood::Calm; })},
        // An enum's numbers are its values, not positions: 1 names nothing.
        Case{"ScriptEnumNumber", "Gauge", R"({"mood": 1})",
             "'mood' takes one of Calm, Happy, found 1; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.mood == Mood::Calm; })},
        // Script assets keep their one form, {"sprite": path}.
        Case{"ScriptAssetBarePath", "Gauge", R"({"picture": "sprites/a.png"})",
             "'picture' takes {\"sprite\": path} or null, found \"sprites/a.png\"; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.picture == nullptr; })},
        Case{"ScriptListElement", "Gauge", R"({"steps": [1, "x", 3]})",
             "'steps' takes a number, found \"x\"; skipped", Holds<Gauge>([](const Gauge& g) {
                 // The bad entry is skipped but its place stays, so 3 is still at index 2 and does
                 // not move down. What index 1 holds is not checked.
                 return g.steps.size() == 3 && g.steps[0] == 1 && g.steps[2] == 3;
             })},
        Case{"ScriptRecordRefused", "Gauge", R"({"marks": [{"period": -1}]})",
             "'period' takes an integer >= 0, found -1; skipped", Holds<Gauge>([](const Gauge& g) {
                 // The record itself is kept; only its period falls back to the 15 that Mark
                 // starts with.
                 return g.marks.size() == 1 && g.marks[0].period == 15;
             })},
        Case{"ScriptRecordUnknown", "Gauge", R"({"marks": [{"periode": 3}]})",
             "unknown key 'periode' skipped",
             Holds<Gauge>([](const Gauge& g) { return g.marks.size() == 1; })},
        Case{"ScriptListNotAList", "Gauge", R"({"steps": 4})",
             "'steps' takes a list [...], found 4; skipped",
             Holds<Gauge>([](const Gauge& g) { return g.steps.empty(); })}),
    [](const auto& info) { return std::string(info.param.name); });

// Values inside a range are taken as they are, with no warning, at both ends.
TEST(ComponentRanges, EndsOfARangeAreTakenSilently) {
    // This test is not part of ComponentWording and may run alone, so it registers for itself. In
    // a full run the same types are therefore registered more than once in one process.
    engine::RegisterAudioComponents();
    engine::RegisterUiComponents();
    const engine::ComponentType* audio = engine::ComponentTypes::Get().Find("AudioSource");
    const engine::ComponentType* scroll = engine::ComponentTypes::Get().Find("ScrollView");
    ASSERT_TRUE(audio && scroll);
    // All three are exact in float as well as in double, so the input itself brings no rounding
    // into the comparisons below.
    for (double v : {0.0, 0.25, 1.0}) {
        // A new recorder for each value, so a warning is counted against the value that caused it.
        Recorder ctx;
        auto a = audio->create();
        audio->read(*a, json{{"volume", v}}, ctx);
        auto s = scroll->create();
        scroll->read(*s, json{{"decelerationRate", v}}, ctx);
        EXPECT_TRUE(ctx.warnings.empty()) << v;
        EXPECT_FLOAT_EQ(static_cast<AudioSource&>(*a).volume(), static_cast<float>(v));
        EXPECT_FLOAT_EQ(static_cast<ScrollView&>(*s).decelerationRate, static_cast<float>(v));
    }
}

// The other spellings the scene files use are taken silently: booleans as
// 1 and 0, whole numbers with a point, enum values by number.
TEST(ScriptFieldSpellings, AreTakenWithoutAWarning) {
    engine::Registry::Get().Register<Gauge>("Gauge");
    Recorder ctx;
    // 4.0 is accepted for an integer because nothing follows the point, where 2.5 is refused; 5 is
    // Happy's value.
    auto made = ReadAs("Gauge", json::parse(R"({"on": 1, "count": 4.0, "mood": 5})"), ctx);
    ASSERT_NE(made, nullptr);
    // front() is evaluated only when the check fails, and then there is a warning to show.
    EXPECT_TRUE(ctx.warnings.empty()) << ctx.warnings.front();
    const auto& g = static_cast<const Gauge&>(*made);
    EXPECT_TRUE(g.on);
    EXPECT_EQ(g.count, 4);
    EXPECT_EQ(g.mood, Mood::Happy);
    ctx.warnings.clear();
    made = ReadAs("Gauge", json::parse(R"({"on": 0})"), ctx);
    // The field starts as false, so this empty list is what shows that 0 was accepted.
    EXPECT_TRUE(ctx.warnings.empty());
    EXPECT_FALSE(static_cast<const Gauge&>(*made).on);
}

// A script's dump writes its fields in the form the scene file reads: read
// back, they give the same script and the same dump.
TEST(ScriptFieldDump, ReadsBackToTheSameFields) {
    engine::Registry::Get().Register<Gauge>("Gauge");
    Recorder ctx;
    // Every key of Gauge is given, because the dump is compared with this object as a whole. The
    // fractions are exact in binary, so they stay equal after a stay in a float; 0.1 would not,
    // since the float nearest to it is a different number from the double. A period of 0 lies on
    // the end of its range and must survive too.
    const json fields = json::parse(R"({"on": true, "count": 7, "level": 0.25,
        "tint": [1, 0, 0.5, 1], "label": "gr\u00fcn", "spot": [1, 2, 3], "mood": "Happy",
        "picture": null, "steps": [0.5, 2], "marks": [{"period": 0}, {"period": 30}]})");
    auto first = ReadAs("Gauge", fields, ctx);
    ASSERT_TRUE(ctx.warnings.empty()) << ctx.warnings.front();
    json dumped;
    engine::DumpComponent(*first, dumped);
    // Compared as JSON values, so the order of the keys does not matter and 1 equals 1.0.
    EXPECT_EQ(dumped["fields"], fields);

    auto second = ReadAs("Gauge", dumped["fields"], ctx);
    EXPECT_TRUE(ctx.warnings.empty());
    json again;
    engine::DumpComponent(*second, again);
    // The whole dumps are compared, which also covers anything written beside "fields".
    EXPECT_EQ(again, dumped);
}

}  // namespace
