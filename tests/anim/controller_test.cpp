// Controller and clip files: what is refused (with the place named), what is
// only reported, clip files beside the controller, and the Animator's scene
// keys and dump through the real scene loader and asset database.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/scene/asset_database.h"
#include "engine/scene/component_types.h"
#include "engine/scene/scene_loader.h"
#include "tests/anim/anim_fixture.h"

using engine::Animator;
using engine::AnimatorController;

namespace {

// Runs the parser on text held in memory, under the file name "hero.json" that messages are
// expected to carry. Clip files come from the files map, so a test controls exactly which paths
// exist. The result tests as false when the controller is refused, and the reason is then in
// error.
std::shared_ptr<AnimatorController> Parse(const std::string& text, std::string& error,
                                          const std::map<std::string, std::string>& files = {}) {
    // Stands in for reading from disk: it returns false with a reason in why, or true with the
    // content in out. The map is captured by reference and may be a temporary of the caller, so
    // the reader must not be used after Parse returns.
    auto reader = [&files](const std::string& path, std::string& out, std::string& why) {
        auto it = files.find(path);
        if (it == files.end()) {
            why = "no such file";
            return false;
        }
        out = it->second;
        return true;
    };
    return engine::ParseAnimatorController(text, "hero.json", reader, error);
}

// One row of the refusal table. what also becomes the test's name, so it must be non-empty and
// stay unique after its punctuation and spaces turn into underscores. text is a std::string
// because some rows are built by concatenation.
struct Refusal {
    const char* what;
    std::string text;
    const char* inError;  // the place and the problem
};

class ControllerFile : public animtest::AnimFixture {};

class ControllerRefusal : public animtest::AnimFixture,
                          public ::testing::WithParamInterface<Refusal> {};

// Runs once per row of the table below. A refused file must yield no controller at all, not a
// partly filled one.
TEST_P(ControllerRefusal, IsRefusedWholeWithThePlaceNamed) {
    std::string error;
    // The same bad clip file is offered to each row, but it matters just to the row that names
    // clips/bad.json. Its negative length makes the clip itself invalid while the controller
    // around it is well formed.
    EXPECT_FALSE(Parse(GetParam().text, error, {{"clips/bad.json", R"({"length": -1})"}}));
    // The controller's name has to be in the message even when the problem sits in a clip file, so
    // that the reader can tell which controller pulled that clip in.
    EXPECT_NE(error.find("hero.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().inError), std::string::npos) << error;
}

// Two valid states without the outer braces, so that a row can put "{" in front and append further
// keys and the closing brace. The rows built on it therefore fail for their added part and not for
// their states.
const std::string kTwo = R"("states": [{"name": "A"}, {"name": "B"}])";

// Places are written as JSON paths with indices from 0. In the row with keys at 0.5 and then 0.2,
// the second key breaks the order, so the place ends in keys/1. A twin state is likewise reported
// at the later one, /states/1. For "../x.json" the expected text speaks of the clip path, not of
// the reader's "no such file", which keeps a path leaving the folder distinct from a file that is
// absent.
INSTANTIATE_TEST_SUITE_P(
    Files, ControllerRefusal,
    ::testing::Values(
        Refusal{"syntax", R"({"states": [)", "parse error"},
        Refusal{"no states", "{}", "needs \"states\""},
        Refusal{"empty states", R"({"states": []})", "at /states: \"states\" must be a non-empty"},
        Refusal{"twin states", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                "at /states/1: a second state named 'A'"},
        Refusal{"unknown target", "{" + kTwo + R"(, "transitions": [{"from": "A", "to": "C"}]})",
                "at /transitions/0/to: no state named 'C'"},
        Refusal{"unknown source", "{" + kTwo + R"(, "transitions": [{"from": "Z", "to": "A"}]})",
                "at /transitions/0/from: no state named 'Z'"},
        Refusal{"unknown parameter",
                "{" + kTwo +
                    R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"if": "P"}]}]})",
                "at /transitions/0/conditions/0: no parameter named 'P'"},
        Refusal{"ifNot on a trigger",
                "{" + kTwo + R"(, "parameters": [{"name": "T", "type": "trigger"}],
                   "transitions": [{"from": "A", "to": "B", "conditions": [{"ifNot": "T"}]}]})",
                "at /transitions/0/conditions/0: \"ifNot\" takes a bool"},
        Refusal{"unknown default", "{" + kTwo + R"(, "defaultState": "C"})",
                "at /defaultState: no state named 'C'"},
        Refusal{"parameter type",
                R"({"states": [{"name": "A"}], "parameters": [{"name": "P", "type": "int"}]})",
                "at /parameters/0: \"type\""},
        Refusal{
            "keys out of order",
            R"({"states": [{"name": "A", "clip": {"curves": [{"property": "localPosition.x", "keys": [[0.5, 0], [0.2, 1]]}]}}]})",
            "at /states/0/clip/curves/0/keys/1: keys must be in time order"},
        Refusal{
            "event past the length",
            R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "operation": "X"}]}}]})",
            "at /states/0/clip/length: a key or event lies past the length"},
        Refusal{
            "object argument",
            R"({"states": [{"name": "A", "clip": {"events": [{"time": 0, "operation": "X", "argument": {"object": "A"}}]}}]})",
            "at /states/0/clip/events/0/argument"},
        Refusal{"negative speed", R"({"states": [{"name": "A", "speed": -1}]})",
                "at /states/0/speed"},
        Refusal{"clip outside the folder", R"({"states": [{"name": "A", "clip": "../x.json"}]})",
                "at /states/0/clip: clip path '../x.json'"},
        Refusal{"missing clip file", R"({"states": [{"name": "A", "clip": "clips/none.json"}]})",
                "clip file 'clips/none.json': no such file"},
        Refusal{"bad clip file", R"({"states": [{"name": "A", "clip": "clips/bad.json"}]})",
                "clip file refused: clips/bad.json: at /length"},
        Refusal{"deep nesting",
                R"({"states": )" + std::string(40, '[') + std::string(40, ']') + "}",
                "nested deeper"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "ifNot
        // on a trigger" becomes "ifNot_on_a_trigger". The cast to unsigned char is needed because
        // isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The tolerant side of the parser: these oddities are logged once each and the controller still
// loads. Moving one of them to a refusal would make the ASSERT_TRUE below fail.
TEST_F(ControllerFile, UnknownKeysAndPropertiesAreReportedAndSkipped) {
    std::string error;
    auto c = Parse(R"({"states": [{"name": "A", "colour": 1, "clip": {"length": 1, "curves": [
        {"property": "localPosition.w", "keys": [[0, 1]]},
        {"property": "localPosition.x", "keys": [[0, 1]]}]}}],
      "transitions": [{"from": "A", "to": "A", "duration": 0.25, "exitTime": 1}], "extra": 2})",
                   error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(LogCount("hero.json: at /states/0: unknown key 'colour' skipped"), 1);
    EXPECT_EQ(LogCount("hero.json: at /: unknown key 'extra' skipped"), 1);
    EXPECT_EQ(LogCount("unknown property 'localPosition.w'; curve skipped"), 1);
    EXPECT_EQ(LogCount("at /transitions/0/duration: no blending"), 1);
    // The curve for localPosition.w is dropped from the list rather than kept as an empty entry,
    // so the curve that came second in the file is now at index 0.
    ASSERT_EQ(c->states[0].clip->curves.size(), 1u);
    EXPECT_EQ(c->states[0].clip->curves[0].property, "localPosition.x");
    // The file gives exitTime but no separate switch for it, so the parser has to turn the flag on
    // itself.
    EXPECT_TRUE(c->transitions[0].hasExitTime) << "an exit time given means it is used";
}

// Both states name the same path. The clip has no length key, its last key is at 0.75 and its last
// event at 1.25, so the larger of the two, 1.25, becomes the length.
TEST_F(ControllerFile, ClipFilesAreReadOnceAndLengthDefaultsToTheLastKeyOrEvent) {
    std::string error;
    auto c = Parse(R"({"states": [{"name": "A", "clip": "clips/wave.json"},
                                  {"name": "B", "clip": "clips/wave.json", "speed": 2}]})",
                   error,
                   {{"clips/wave.json",
                     R"({"curves": [{"property": "localScale.x", "keys": [[0, 1], [0.75, 2]]}],
                                          "events": [{"time": 1.25, "operation": "Ding"}]})"}});
    ASSERT_TRUE(c) << error;
    // Compares the clip handles, not the contents: two equal copies would not pass. The speed of 2
    // belongs to state B and so does not call for a clip of its own.
    EXPECT_EQ(c->states[0].clip, c->states[1].clip);
    // The clip's name is the file name without folder and extension.
    EXPECT_EQ(c->states[0].clip->name, "wave");
    EXPECT_FLOAT_EQ(c->states[0].clip->length, 1.25f);
    // With no defaultState key, the first state in the file is the one to start in.
    EXPECT_EQ(c->defaultState, 0);
}

// Real files: a scene naming the controller, the controller naming a clip file
// beside it; loaded by the scene loader through the asset database.
class AnimatorSceneTest : public animtest::AnimFixture {
  protected:
    // The process id and the test name keep the folder apart from those of other tests and of test
    // processes running at the same time. The folders must be created before Write, which does not
    // create them.
    AnimatorSceneTest() {
        root = std::filesystem::temp_directory_path() /
               ("anim_scene_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "anim" / "clips");
        Write("anim/hero.json", R"({
          "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Happy", "type": "bool", "default": true}],
          "states": [{"name": "Idle"}, {"name": "Wave", "clip": "clips/wave.json"}],
          "transitions": [{"from": "Idle", "to": "Wave", "conditions": [{"if": "Go"}]}]})");
        Write(
            "anim/clips/wave.json",
            R"({"length": 2, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 4]]}]})");
        Write("anim/broken.json", R"({"states": 3})");
    }
    // Removes the whole folder with whatever a test wrote into it. This body runs before the
    // members are destroyed, so root is still valid here.
    ~AnimatorSceneTest() override { std::filesystem::remove_all(root); }
    // path is relative to root. The stream is a temporary that closes at the end of the statement,
    // so the file is complete on disk when Write returns. Binary mode keeps line ends as given.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root / path, std::ios::binary) << text;
    }
    // components is the inside of the JSON array: one or more component objects separated by
    // commas. A failed load is recorded without stopping the test, so callers assert on the
    // returned object before using it.
    engine::GameObject* Load(const std::string& components) {
        engine::SceneLoader loader(world, assets);
        std::string text = R"({"objects": [{"name": "Hero", "components": [)" + components + "]}]}";
        EXPECT_TRUE(loader.LoadText(text, "scene.json"));
        return world.FindPath("Hero");
    }

    std::filesystem::path root;
    // Member initialisers run before the constructor body, so root has no path yet at this point.
    // That is why each test assigns a new database, built from the finished root, before it calls
    // Load.
    engine::AssetDatabase assets{root.string()};
};

TEST_F(AnimatorSceneTest, SceneKeysLoadTheControllerAndTheAnimatorRuns) {
    assets = engine::AssetDatabase(root.string());
    engine::GameObject* hero = Load(
        R"({"type": "Animator", "controller": {"animator": "anim/hero.json"}, "enabled": true})");
    ASSERT_TRUE(hero);
    Animator* a = hero->GetComponent<Animator>();
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->controller());
    EXPECT_EQ(ErrorCount(), 0) << engine::Log::Lines().back();
    a->SetTrigger("Go");
    Step(FramesTo(0.5));
    // The trigger was set before the first step, so Idle is left in that frame and the whole half
    // second counts for Wave. Its curve runs from 0 to 4 in 2 seconds, which gives 4 * 0.5 / 2 =
    // 1.
    EXPECT_EQ(a->CurrentStateName(), "Wave");
    EXPECT_FLOAT_EQ(hero->localPosition().x, 1) << "Wave entered in frame 1, half a second in";

    // Set again with no step after it, so no frame can use it up and the dump has to show it as
    // pending.
    a->SetTrigger("Go");
    nlohmann::json dump;
    engine::ComponentTypes::Get().Find("Animator")->dump(*a, dump);
    EXPECT_EQ(dump["controller"], "anim/hero.json");
    EXPECT_EQ(dump["state"], "Wave");
    // Half a second into a clip of length 2 is 0.5 / 2 = 0.25.
    EXPECT_DOUBLE_EQ(dump["normalizedTime"].get<double>(), 0.25);
    // Happy was never set here, so its value comes from the file's default. The trigger Go is kept
    // out of this object and is listed under "triggers". The double braces build a JSON object,
    // while the single braces in the next check build an array.
    EXPECT_EQ(dump["parameters"], (nlohmann::json{{"Happy", true}}));
    EXPECT_EQ(dump["triggers"], (nlohmann::json{"Go"}));
    EXPECT_EQ(dump["enabled"], true);
}

// Three ways to have no controller: a plain string where an object is wanted, a file that parses
// as JSON but is refused, and a file that does not exist. In each case the component is still
// created.
TEST_F(AnimatorSceneTest, BadControllerReferencesAreReportedAndTheAnimatorStaysEmpty) {
    assets = engine::AssetDatabase(root.string());
    engine::GameObject* hero =
        Load(R"({"type": "Animator", "controller": "anim/hero.json", "enabled": false},
                                       {"type": "Animator", "controller": {"animator": "anim/broken.json"}},
                                       {"type": "Animator", "controller": {"animator": "anim/none.json"}})");
    ASSERT_TRUE(hero);
    auto animators = hero->GetComponents<Animator>();
    ASSERT_EQ(animators.size(), 3u);
    for (Animator* a : animators) EXPECT_FALSE(a->controller());
    // The refused controller key does not stop the remaining keys of that component from being
    // applied.
    EXPECT_FALSE(animators[0]->enabled);
    EXPECT_EQ(LogCount("'controller' takes {\"animator\": path}"), 1);
    EXPECT_EQ(LogCount("at /states: \"states\" must be a non-empty array"), 1);
    EXPECT_EQ(LogCount("anim/none.json"), 1);
    Step(3);  // an animator without a controller does nothing
}

}  // namespace
