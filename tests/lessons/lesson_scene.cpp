/*
 * Builds a lesson scene as JSON and runs it against the engine. The Add methods collect object
 * entries in memory and write sound and controller files to the test's folder as they are needed,
 * while the test gathers the script's fields in a JSON object of its own. AddScript takes those
 * fields, so they must be complete by then, and Load turns the collected entries into one scene,
 * so later additions do not reach it. After that Call drives a script, and the remaining methods
 * read back active objects, animators, recorded sound events and logged errors.
 */
#include "tests/lessons/lesson_scene.h"

#include <fstream>

#include "engine/anim/anim.h"
#include "engine/log.h"
#include "engine/scene/core_components.h"
#include "engine/ui/ui.h"
#include "lessons/register.h"
#include "tests/kit/probe.h"

namespace lessontest {

using engine::AudioEventKind;

const std::vector<std::string> kLessonStates = {"LearnStarAnim2", "LearnIconDance", "Hand2LearnOn",
                                                "LetterDance",    "LearnStarAnim",  "HandLearn",
                                                "TalkingOn",      "TalkinOff"};

namespace {

// Relative to the test's folder: the file is written under dir_, while scene entries carry this
// short form.
constexpr const char* kControllerPath = "anim/lesson.json";
// Long enough that no clip ends while a test runs, so stops show as events.
constexpr int kClipRate = 1000;
// 5000 frames at 1000 per second last five seconds.
constexpr int kClipFrames = 5000;

// Writes the low byte first, as WAV requires, whatever the byte order of the machine: 1000 in 4
// bytes becomes E8 03 00 00.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteWav(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    // Two bytes for each 16-bit mono sample, 10000 in all. The RIFF size below adds the 36 header
    // bytes that follow the size field, giving 10036. A change of sample width or channel count
    // must also reach the byte rate, the block size and the bit depth.
    const uint32_t dataBytes = kClipFrames * 2;
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kClipRate, 4);
    Put(out, kClipRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    // A ramp from 0 to 6300 that repeats every 64 samples, well inside the signed 16-bit range.
    for (int i = 0; i < kClipFrames; ++i) Put(out, static_cast<uint32_t>(i % 64) * 100, 2);
}

// Idle is the default and has no clip, so no Tick comes from an animator until it enters one of
// the lesson states.
void WriteController(const std::string& path) {
    json states = json::array({{{"name", "Idle"}}});
    for (const std::string& s : kLessonStates)
        // A tick a tenth of a second in: a state restarted every frame never reaches it.
        states.push_back({{"name", s},
                          {"clip",
                           {{"name", s},
                            {"length", 1},
                            {"loop", true},
                            {"events", {{{"time", 0.1}, {"operation", "Tick"}}}}}}});
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(path) << json{{"states", states}, {"defaultState", "Idle"}}.dump();
}

}  // namespace

std::string Letter(int index) {
    return std::string(1, static_cast<char>('A' + index));
}

LessonScene::LessonScene() {
    // Types are registered before a test can load a scene that names them.
    engine::RegisterCoreComponents();
    engine::RegisterAudioComponents();
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    testkit::Probe::RegisterType();
    RegisterLessonScripts();
    engine::SetMixer(mixer);
    testkit::StepSoundAndAnimation(world);
    // Opening an output file does not create its folder, so both must exist before the first clip
    // or controller is written.
    std::filesystem::create_directories(dir_.File("sounds"));
    std::filesystem::create_directories(dir_.File("anim"));
}

// The engine's mixer setting outlives the fixture, so it is cleared here, before the members and
// the base class are destroyed.
LessonScene::~LessonScene() {
    engine::SetMixer(nullptr);
}

void LessonScene::AddObject(const std::string& name, bool active, json components) {
    objects_.push_back({{"name", name}, {"active", active}, {"components", std::move(components)}});
}

void LessonScene::AddField(json& fields, const std::string& name, bool active) {
    AddObject(name, active);
    fields[name] = Ref(name);
}

void LessonScene::AddNumbered(json& fields, const std::string& prefix, int count,
                              const Active& active, const std::string& suffix) {
    // count() is 0 or 1 for a set and so serves as the active flag: with count 3 and {2}, only the
    // second object starts active.
    for (int n = 1; n <= count; ++n)
        AddField(fields, prefix + std::to_string(n) + suffix, active.count(n));
}

void LessonScene::AddLettered(json& fields, const std::string& prefix, const Active& active,
                              const std::string& suffix) {
    for (int i = 0; i < 26; ++i) AddField(fields, prefix + Letter(i) + suffix, active.count(i));
}

// With playOnAwake off, a recorded start comes from a script and not from the scene load.
void LessonScene::AddSource(const std::string& name) {
    AddObject(name, true, json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}}));
}

void LessonScene::AddAnimator(const std::string& name, bool active) {
    // The controller is written for the first animator and shared by the later ones; tests without
    // animators never write it.
    if (!controllerWritten_) {
        WriteController(dir_.File(kControllerPath));
        controllerWritten_ = true;
    }
    AddObject(name, active,
              json::array({{{"type", "Animator"}, {"controller", {{"animator", kControllerPath}}}},
                           {{"type", "Probe"}}}));
}

void LessonScene::AddScript(const std::string& type, json fields, std::string objectName) {
    // Call falls back to the same name, so an object name given here must be given there too.
    if (objectName.empty()) objectName = type;
    AddObject(objectName, true, json::array({{{"type", type}, {"fields", std::move(fields)}}}));
}

json LessonScene::Clip(const std::string& name) {
    const std::string path = "sounds/" + name + ".wav";
    // insert reports true only for a new name, so a clip used by several fields is written once.
    if (clips_.insert(name).second) WriteWav(dir_.File(path));
    return {{"clip", path}};
}

void LessonScene::AddNumberedClips(json& fields, const std::string& prefix, int count,
                                   const std::string& suffix) {
    for (int n = 1; n <= count; ++n) {
        const std::string name = prefix + std::to_string(n) + suffix;
        fields[name] = Clip(name);
    }
}

void LessonScene::AddLetteredClips(json& fields, const std::string& prefix,
                                   const std::string& suffix) {
    for (int i = 0; i < 26; ++i) {
        const std::string name = prefix + Letter(i) + suffix;
        fields[name] = Clip(name);
    }
}

void LessonScene::Load() {
    const json doc = {{"objects", objects_}};
    ASSERT_TRUE(loader_.LoadText(doc.dump(), "scenes/lesson.json"));
    // Errors reads the whole log, so an error line logged before the load fails here as well.
    ASSERT_EQ(Errors(), std::vector<std::string>{});
}

void LessonScene::Call(const std::string& type, const std::string& operation,
                       std::string objectName) {
    if (objectName.empty()) objectName = type;
    // Picks the first script whose type name matches. Returning right after the call also means
    // the loop never resumes over components that the operation may have changed.
    for (const auto& c : Find(objectName).components()) {
        auto* script = dynamic_cast<engine::Script*>(c.get());
        if (script && script->TypeName() == type) {
            EXPECT_TRUE(script->HasOperation(operation)) << type << "." << operation;
            script->CallOperation(operation);
            return;
        }
    }
    ADD_FAILURE() << "no " << type << " on " << objectName;
}

// The counterpart of AddNumbered: the result has the form of its active argument, so a test can
// compare the two directly.
Active LessonScene::ActiveNumbered(const std::string& prefix, int count,
                                   const std::string& suffix) {
    Active out;
    for (int n = 1; n <= count; ++n)
        if (IsActive(prefix + std::to_string(n) + suffix)) out.insert(n);
    return out;
}

Active LessonScene::ActiveLettered(const std::string& prefix, const std::string& suffix) {
    Active out;
    for (int i = 0; i < 26; ++i)
        if (IsActive(prefix + Letter(i) + suffix)) out.insert(i);
    return out;
}

engine::Animator& LessonScene::AnimatorOf(const std::string& name) {
    engine::Animator* a = Find(name).GetComponent<engine::Animator>();
    // The method returns a reference and has no null to give back, so a missing animator ends the
    // test with an exception.
    if (!a) throw std::runtime_error("no animator on " + name);
    return *a;
}

std::vector<std::string> LessonScene::Played(const std::string& source) const {
    std::vector<std::string> out;
    // With no source named, clips of several sources may mix, so each entry gets its source's path
    // in front.
    for (const engine::AudioEvent& e : mixer->Plays(source))
        out.push_back(source.empty() ? e.path + ":" + e.clip : e.clip);
    return out;
}

std::vector<std::string> LessonScene::SourceEvents(const std::string& source) const {
    std::vector<std::string> out;
    for (const engine::AudioEvent& e : mixer->Events()) {
        if (e.path != source) continue;
        if (e.kind == AudioEventKind::Start) out.push_back("start:" + e.clip);
        if (e.kind == AudioEventKind::Stop) out.push_back("stop");
    }
    return out;
}

std::vector<std::string> LessonScene::Errors() {
    std::vector<std::string> out;
    for (const std::string& line : engine::Log::Lines())
        if (line.rfind("error: ", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace lessontest
