/*
 * Builds a small project on disk for a test and reads back what the scripts did with it. The
 * constructor registers the component types, puts the recording mixer in the engine's global slot,
 * writes the controller, clips and scenes into the temporary folder, then points a scene manager
 * at it. The free helpers return scene text naming those files by relative path, so both sides
 * must agree. Afterwards Played reads an animator's history and Sounds the mixer's record; the
 * destructor empties the slot.
 */
#include "tests/shell/shell_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/scene/core_components.h"
#include "engine/ui/ui.h"
#include "shell/register.h"
#include "tests/audio/wav_bytes.h"

namespace shelltest {
namespace {

constexpr const char* kStates[] = {"Idle",          "FadeOut",         "HomeButtonOn",
                                   "HomeButtonOut", "NextOn",          "NextOut",
                                   "HomeCloseOn",   "HomeCloseOut",    "StarButtonOn",
                                   "StarButtonOut", "StarButtonSlide", "StarButtonSlide2",
                                   "ToExitOut",     "KidTalking"};
constexpr const char* kClips[] = {"ok",   "no",   "music", "fade1", "fade2", "drop",
                                  "s1",   "s2",   "s3",    "e1",    "e2",    "e3",
                                  "next", "blow", "pop",   "win",   "stars"};

void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each state gets a clip of its own name, half a second long and not looping. The default state
// Idle must stay among kStates.
std::string ControllerJson() {
    std::string states;
    for (const char* s : kStates) {
        if (!states.empty()) states += ",";
        states += std::string(R"({"name": ")") + s + R"(", "clip": {"name": ")" + s +
                  R"(", "length": 0.5, "loop": false, "curves": [], "events": []}})";
    }
    return R"({"parameters": [], "states": [)" + states + R"(], "defaultState": "Idle"})";
}

// Mono 16-bit sound at 8000 samples a second, so 8000 samples last one second and 4000 half of
// one.
std::string WavOf(size_t samples) {
    using namespace audiotest;
    const Bytes bytes = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 16)),
                              Chunk("data", Pcm16(std::vector<int16_t>(samples, 100)))});
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string AnimatorComponent() {
    return R"({"type": "Animator", "controller": {"animator": "anim/shell.json"}})";
}

// With playOnAwake off, loading the scene starts no sound, so Sounds lists what was started later.
std::string SourceComponent() {
    return R"({"type": "AudioSource", "playOnAwake": false})";
}

std::string Clip(const std::string& name) {
    return R"({"clip": "sounds/)" + name + R"(.wav"})";
}

ShellFixture::ShellFixture() {
    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    RegisterShellScripts();
    engine::SetMixer(mixer);
    Write(dir.File("anim/shell.json"), ControllerJson());
    // One second each, so copies started in quick succession overlap.
    for (const char* clip : kClips)
        Write(dir.File(std::string("sounds/") + clip + ".wav"), WavOf(8000));
    for (const std::string& name : kBuildList)
        Write(dir.File("scenes/" + name + ".json"),
              R"({"objects": [{"name": ")" + name + R"("}]})");
    scenes = std::make_unique<engine::SceneManager>(world, dir.Path());
    std::string error;
    // ASSERT macros return from the function and cannot be used in a constructor, so a refused
    // list is reported and the test goes on.
    EXPECT_TRUE(scenes->buildList().Set(kBuildList, error)) << error;
    testkit::StepSoundAndAnimation(world);
}

ShellFixture::~ShellFixture() {
    engine::SetMixer(nullptr);
}

void ShellFixture::Load(const std::string& sceneText) {
    // A failed ASSERT leaves Load only; the calling test runs on unless it checks for a fatal
    // failure.
    ASSERT_TRUE(scenes->loader().LoadText(sceneText, "shell_test.json")) << sceneText;
}

std::vector<std::string> ShellFixture::Played(const std::string& path) {
    std::vector<std::string> out;
    auto* animator = Find(path).GetComponent<engine::Animator>();
    // An object without an animator gives the same empty list as one never told to play.
    if (!animator) return out;
    for (const auto& entry : animator->History())
        if (entry.kind == engine::AnimatorHistoryEntry::Kind::Play) out.push_back(entry.name);
    return out;
}

std::vector<std::string> ShellFixture::Sounds(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& e : mixer->Plays(path)) out.push_back(e.clip);
    return out;
}

}  // namespace shelltest
