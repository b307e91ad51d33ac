// The AudioSource entry of scene files: what the reader sets, what it warns
// about, and the headless dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

#include "engine/audio/audio.h"
#include "engine/frame_steps.h"
#include "engine/scene/component_types.h"
#include "engine/world.h"

namespace {
using engine::AudioSource;
using nlohmann::json;

// Reads AudioSource JSON through the registered component type, with a fake scene context standing
// in for the asset loader. Read makes a Speaker object, lets the type create its component and
// fill it from the JSON, and returns it as an AudioSource. Tests then look at the source, at the
// warnings and requests the context collected, or at what the type dumps. OtherAsset is an asset
// that is not a clip, for the case where a path leads to the wrong kind.
struct OtherAsset : engine::Asset {};

// Hands out the assets a test puts in, and keeps the warnings and requests.
class FakeContext : public engine::SceneContext {
  public:
    void Warn(const std::string& message) override { warnings.push_back(message); }
    void DeferObjectRef(const json&, std::function<void(engine::GameObject*)>) override {}
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& type,
                                             const std::string& path) override {
        // Noted before the lookup, so a request for an asset that is not there is kept too.
        requests.push_back(type + ":" + path);
        auto it = assets.find(path);
        if (it == assets.end()) {
            // The context itself warns about a missing asset. ClipMissing expects exactly one
            // warning, so the reader must not add its own for the null it gets.
            Warn("no asset " + path);
            return nullptr;
        }
        return it->second;
    }
    engine::GameObject* LoadTemplate(const std::string&) override { return nullptr; }

    std::map<std::string, std::shared_ptr<engine::Asset>> assets;
    std::vector<std::string> warnings;
    std::vector<std::string> requests;
};

class AudioSceneTest : public ::testing::Test {
  protected:
    // Registration has to come before Find, which looks the type up by name. The recorder is a
    // member, so it already exists when this body installs it.
    AudioSceneTest() {
        engine::RegisterAudioComponents();
        engine::SetMixer(recorder);
        type = engine::ComponentTypes::Get().Find("AudioSource");
        ok = engine::MakeConstant(100, 4000, 8000, "ok");
        ctx.assets["sounds/ok.wav"] = ok;
        ctx.assets["sprites/hand.png"] = std::make_shared<OtherAsset>();
    }
    // The mixer is global and would otherwise carry over into the next test. This body runs before
    // the members are destroyed, so the world goes away with the mixer already set to null.
    ~AudioSceneTest() override { engine::SetMixer(nullptr); }

    // A source read from the JSON onto a new object.
    AudioSource& Read(const json& j) {
        auto& o = world.CreateObject("Speaker");
        auto& c = o.AdoptComponent(type->create());
        type->read(c, j, ctx);
        // Holds because the type was looked up as "AudioSource"; a fixture for another type would
        // need another cast.
        return static_cast<AudioSource&>(c);
    }

    std::shared_ptr<engine::RecordingMixer> recorder = std::make_shared<engine::RecordingMixer>();
    engine::World world;
    const engine::ComponentType* type = nullptr;
    std::shared_ptr<engine::AudioClip> ok;
    FakeContext ctx;
};

TEST_F(AudioSceneTest, ReadsEveryKey) {
    ASSERT_TRUE(type);
    AudioSource& s = Read({{"type", "AudioSource"},
                           {"clip", {{"clip", "sounds/ok.wav"}}},
                           {"volume", 0.4},
                           {"mute", true},
                           {"loop", true},
                           {"playOnAwake", false}});
    // The streamed part is evaluated only when the check fails, so warnings[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(ctx.warnings.empty()) << ctx.warnings[0];
    EXPECT_EQ(ctx.requests, std::vector<std::string>{"clip:sounds/ok.wav"});
    EXPECT_EQ(s.clip(), ok);
    EXPECT_FLOAT_EQ(s.volume(), 0.4f);
    EXPECT_TRUE(s.mute());
    EXPECT_TRUE(s.loop());
    EXPECT_FALSE(s.playOnAwake());
}

TEST_F(AudioSceneTest, DefaultsPlayOnAwake) {
    AudioSource& s = Read({{"clip", {{"clip", "sounds/ok.wav"}}}});
    // Without the frame steps installed, stepping the world would not start the sound. The JSON
    // leaves playOnAwake out, so the one play shows that it defaults to true.
    engine::InstallFrameSteps(world);
    world.Step(0.125f);
    ASSERT_EQ(recorder->Plays().size(), 1u);
    EXPECT_EQ(recorder->Plays()[0].path, "Speaker");
    EXPECT_TRUE(s.isPlaying());
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct WarnCase {
    const char* name;
    json component;
    const char* warning;
};

class AudioSceneWarnings : public AudioSceneTest, public ::testing::WithParamInterface<WarnCase> {};

TEST_P(AudioSceneWarnings, WarnsAndKeepsTheRest) {
    json j = GetParam().component;
    // A good key is added to every bad component, to show that one refused key does not stop the
    // reading of the others.
    j["loop"] = true;
    AudioSource& s = Read(j);
    ASSERT_EQ(ctx.warnings.size(), 1u);
    EXPECT_NE(ctx.warnings[0].find(GetParam().warning), std::string::npos) << ctx.warnings[0];
    EXPECT_TRUE(s.loop()) << "the good keys still apply";
}

// ClipNotAClip gets a real asset back and is refused for its kind, while ClipMissing gets null. A
// volume out of range is clamped, but a value of the wrong type is skipped: the number 2 does not
// count as true for mute.
INSTANTIATE_TEST_SUITE_P(
    Keys, AudioSceneWarnings,
    ::testing::Values(
        WarnCase{"UnknownKey", {{"pitch", 2}}, "unknown key 'pitch'"},
        WarnCase{"ClipAsString", {{"clip", "sounds/ok.wav"}}, "{\"clip\": path}"},
        WarnCase{"ClipWrongKey", {{"clip", {{"sprite", "a.png"}}}}, "{\"clip\": path}"},
        WarnCase{"ClipNotAClip",
                 {{"clip", {{"clip", "sprites/hand.png"}}}},
                 "'clip' takes a clip asset, found 'sprites/hand.png' of another kind"},
        WarnCase{
            "ClipMissing", {{"clip", {{"clip", "sounds/none.wav"}}}}, "no asset sounds/none.wav"},
        WarnCase{"VolumeText",
                 {{"volume", "loud"}},
                 "'volume' takes a number 0..1, found \"loud\"; skipped"},
        WarnCase{"VolumeTooBig", {{"volume", 2}}, "clamped"},
        WarnCase{"MuteNumber", {{"mute", 2}}, "'mute' takes true or false, found 2; skipped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSceneTest, NotAnObjectIsRefused) {
    Read(json::array({1, 2}));
    ASSERT_EQ(ctx.warnings.size(), 1u);
    EXPECT_NE(ctx.warnings[0].find("a component must be a JSON object"), std::string::npos);
}

TEST_F(AudioSceneTest, DumpShowsClipPlayingVolumeAndMute) {
    AudioSource& s =
        Read({{"clip", {{"clip", "sounds/ok.wav"}}}, {"volume", 0.5}, {"playOnAwake", false}});
    json out;
    type->dump(s, out);
    // The clip shows by its name, "ok", not by its path. 0.5 is exact in binary, so comparing the
    // whole object for equality works. The extra parentheses keep the macro from splitting the
    // braces at their commas.
    EXPECT_EQ(out, (json{{"clip", "ok"}, {"isPlaying", false}, {"volume", 0.5}, {"mute", false}}));
    s.Play();
    s.SetMute(true);
    // Dumps into the same object again, so the old values must be overwritten.
    type->dump(s, out);
    EXPECT_EQ(out["isPlaying"], true);
    EXPECT_EQ(out["mute"], true);

    s.SetClip(nullptr);
    type->dump(s, out);
    EXPECT_TRUE(out["clip"].is_null());
}

}  // namespace
