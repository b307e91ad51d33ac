// Every engine component type reads its keys through the one description:
// the same mistake reads the same in every type, and numbers outside their
// range are refused or clamped as each key declares.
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
#include "engine/scene/component_types.h"
#include "engine/scene/core_components.h"
#include "engine/ui/ui.h"

namespace {

using nlohmann::json;

class Recorder : public engine::SceneContext {
  public:
    void Warn(const std::string& m) override { warnings.push_back(m); }
    void DeferObjectRef(const json&, std::function<void(engine::GameObject*)>) override {}
    std::shared_ptr<engine::Asset> LoadAsset(const std::string&, const std::string&) override {
        return nullptr;
    }
    engine::GameObject* LoadTemplate(const std::string&) override { return nullptr; }
    std::vector<std::string> warnings;
};

struct Case {
    const char* name;
    const char* type;
    const char* body;
    const char* warning;  // the whole of the one warning expected
    // What the component holds afterwards; refused values leave the default.
    std::function<bool(const engine::Component&)> holds;
};

template <class T>
std::function<bool(const engine::Component&)> Holds(std::function<bool(const T&)> check) {
    return [check](const engine::Component& c) { return check(static_cast<const T&>(c)); };
}

class ComponentWording : public ::testing::TestWithParam<Case> {
  protected:
    static void SetUpTestSuite() {
        engine::RegisterCoreComponents();
        engine::RegisterUiComponents();
        engine::RegisterAudioComponents();
        engine::RegisterAnimComponents();
    }
};

TEST_P(ComponentWording, OneWarningInTheSharedWording) {
    const Case& c = GetParam();
    const engine::ComponentType* type = engine::ComponentTypes::Get().Find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    std::unique_ptr<engine::Component> made = type->create();
    Recorder ctx;
    type->read(*made, json::parse(c.body), ctx);
    ASSERT_EQ(ctx.warnings.size(), 1u) << c.body;
    EXPECT_EQ(ctx.warnings[0], c.warning);
    EXPECT_TRUE(c.holds(*made)) << c.body;
}

using engine::AudioSource;
using engine::Collider2D;
using engine::Image;
using engine::ParticleEffect;
using engine::ScrollView;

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
             Holds<Image>([](const Image& i) { return i.FillAmount() == 0; })}),
    [](const auto& info) { return std::string(info.param.name); });

// Values inside a range are taken as they are, with no warning, at both ends.
TEST(ComponentRanges, EndsOfARangeAreTakenSilently) {
    engine::RegisterAudioComponents();
    engine::RegisterUiComponents();
    const engine::ComponentType* audio = engine::ComponentTypes::Get().Find("AudioSource");
    const engine::ComponentType* scroll = engine::ComponentTypes::Get().Find("ScrollView");
    ASSERT_TRUE(audio && scroll);
    for (double v : {0.0, 0.25, 1.0}) {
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

}  // namespace
