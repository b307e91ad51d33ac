// Script fields set from scene files through reflection.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/physics2d.h"
#include "tests/scene/scene_kit.h"

namespace scenetest {
namespace {

using engine::GameObject;
using nlohmann::json;

// Each test writes a scene as JSON text, loads it into a world, and then looks at the logged
// errors and at the script or objects that came out. SceneWith puts the given fields on Holder,
// the first object, ahead of the objects they may refer to, so a reference has to resolve to
// something later in the document. Bad input is expected to cost one error line with its place,
// while the rest of the scene still loads.
class FieldsTest : public SceneFixture {
  protected:
    // A scene with a camera, a helper target, 26 lettered objects in two
    // groups, and one Everything script with the given fields.
    std::string SceneWith(const json& fields) {
        // The names run from A to Z and from a to z, so a path such as Letters/C or Small/c picks
        // out index 2.
        json letters = json::array(), small = json::array();
        for (int i = 0; i < 26; ++i) {
            letters.push_back({{"name", std::string(1, char('A' + i))}});
            small.push_back({{"name", std::string(1, char('a' + i))}});
        }
        // In this brace notation a list whose entries are all pairs starting with a string becomes
        // an object, and other lists become arrays. The extra braces around a lone component are
        // therefore needed: they make "components" an array with one object in it.
        json doc = {
            {"objects",
             {{{"name", "Holder"}, {"components", {{{"type", "Everything"}, {"fields", fields}}}}},
              {{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"components", {{{"type", "Camera"}}}}},
              {{"name", "Target"}, {"components", {{{"type", "Helper"}}}}},
              {{"name", "Letters"}, {"children", letters}},
              {{"name", "Small"}, {"children", small}}}}};
        return doc.dump();
    }
    // Needs a loaded scene with a Holder; the component pointer is dereferenced without a check.
    Everything& Holder() { return *Find("Holder").GetComponent<Everything>(); }
};

TEST_F(FieldsTest, SetsAFieldOfEveryKind) {
    Load(SceneWith({{"b", true},
                    {"i", -42},
                    {"f", 2.5},
                    {"s", "h\u00e9llo"},
                    {"c", "\u00e9"},
                    {"color", "#ff000080"},
                    {"v2", {1, 2}},
                    {"v3", {1, 2, 3}},
                    {"mood", "Happy"},
                    {"target", {{"object", "Target"}}},
                    {"camera", {{"object", "Main Camera"}}},
                    {"helper", {{"object", "Target"}}},
                    {"note", {{"note", "notes/hello.txt"}}}}));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    Everything& e = Holder();
    EXPECT_TRUE(e.b);
    EXPECT_EQ(e.i, -42);
    EXPECT_FLOAT_EQ(e.f, 2.5f);
    EXPECT_EQ(e.s, "h\u00e9llo");
    // Two bytes in UTF-8 but one UTF-16 unit, and it is the unit that counts as one character.
    EXPECT_EQ(e.c, u'\u00e9');
    EXPECT_FLOAT_EQ(e.color.r, 1.0f);
    EXPECT_FLOAT_EQ(e.color.g, 0.0f);
    // The last two digits of #ff000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(e.color.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(e.v2.y, 2.0f);
    EXPECT_FLOAT_EQ(e.v3.z, 3.0f);
    EXPECT_EQ(e.mood, Mood::Happy);
    EXPECT_EQ(e.target.TryGet(), &Find("Target"));
    // The path names an object; the type of the field decides which of its components the
    // reference holds.
    EXPECT_EQ(e.camera.TryGet(), Find("Main Camera").GetComponent<engine::Camera>());
    EXPECT_EQ(e.helper.TryGet(), Find("Target").GetComponent<Helper>());
    ASSERT_NE(e.note, nullptr);
    EXPECT_EQ(e.note->text, "hello");
    EXPECT_EQ(e.note->path, "notes/hello.txt");
    EXPECT_EQ(world.MainCamera(), e.camera.TryGet());
}

// The number or letter inside a key gives the array index: for i = 2, Learn3, LearnCSmall and
// Letter_SoundC_txt all fill index 2. The order of the keys could not give it, since the JSON
// object keeps them sorted as text, with Learn10 before Learn2.
TEST_F(FieldsTest, FamiliesFillTheirArraysInOrder) {
    json fields = json::object();
    for (int i = 0; i < 26; ++i) {
        const std::string upper(1, char('A' + i)), lower(1, char('a' + i));
        fields["Learn" + std::to_string(i + 1)] = {{"object", "Letters/" + upper}};
        fields["Learn" + upper + "Small"] = {{"object", "Small/" + lower}};
        fields["Letter_Sound" + upper + "_txt"] = "sounds/" + lower + ".wav";
    }
    Load(SceneWith(fields));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    Everything& e = Holder();
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(e.Learn[i]);
        EXPECT_EQ(e.Learn[i]->name(), std::string(1, char('A' + i)));
        ASSERT_TRUE(e.LearnSmall[i]);
        EXPECT_EQ(e.LearnSmall[i]->name(), std::string(1, char('a' + i)));
        EXPECT_EQ(e.Letter_Sound[i], "sounds/" + std::string(1, char('a' + i)) + ".wav");
    }
}

// Short forms are filled up: a colour of three numbers gets alpha 1, and a v3 of two numbers gets
// z 0. A character or an enum value may be given by number, so 65 is 'A' and 7 is Cross.
TEST_F(FieldsTest, AcceptsTheOtherSpellingsOfValues) {
    Load(SceneWith(
        {{"b", 1}, {"i", 3.0}, {"c", 65}, {"mood", 7}, {"color", {0.5, 0.25, 1}}, {"v3", {4, 5}}}));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    Everything& e = Holder();
    EXPECT_TRUE(e.b);
    EXPECT_EQ(e.i, 3);
    EXPECT_EQ(e.c, u'A');
    EXPECT_EQ(e.mood, Mood::Cross);
    EXPECT_FLOAT_EQ(e.color.a, 1.0f);
    EXPECT_FLOAT_EQ(e.v3.z, 0.0f);
}

// For these fields null is a value and not a mistake, so no error may be logged.
TEST_F(FieldsTest, NullClearsReferencesAndAssets) {
    Load(SceneWith({{"target", nullptr}, {"note", nullptr}, {"camera", nullptr}}));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    EXPECT_FALSE(Holder().target);
    EXPECT_EQ(Holder().note, nullptr);
}

// The reason is a piece of text to be found in the error line, not always the whole message.
struct WrongValue {
    const char* field;
    json value;
    const char* reason;
};

TEST_F(FieldsTest, AWrongValueIsReportedWithItsPlaceAndSkipped) {
    // Several rows lie just past a limit: 1e10 is whole but too large for a 32-bit integer, 70000
    // is above the 65535 that one UTF-16 unit can hold, and the emoji needs two such units.
    const WrongValue cases[] = {
        {"b", "yes", "true or false"},
        {"b", 2, "true or false"},
        {"i", 1.5, "an integer"},
        {"i", 1e10, "an integer"},
        {"i", "7", "an integer"},
        {"f", "fast", "'f' takes a number, found \"fast\"; skipped"},
        {"s", 3, "a string"},
        {"c", "ab", "one character"},
        {"c", "", "one character"},
        {"c", "\U0001F600", "one character"},
        {"c", 70000, "one character"},
        {"color", {1, 2}, "a colour"},
        {"color", "#12345", "a colour"},
        {"v2", {1}, "[x, y]"},
        {"v3", "up", "[x, y, z]"},
        {"mood", "Sleepy", "'mood' takes one of Calm, Happy, Cross, found \"Sleepy\"; skipped"},
        {"mood", 3, "'mood' takes one of Calm, Happy, Cross, found 3; skipped"},
        {"mood", true, "'mood' takes one of Calm, Happy, Cross, found true; skipped"},
        {"target", "Target", "{\"object\": path}"},
        {"target", {{"obj", "Target"}}, "{\"object\": path}"},
        {"note", {{"tune", "notes/hello.txt"}}, "'note' takes {\"note\": path} or null"},
        {"note", "notes/hello.txt", "{\"note\": path}"},
    };
    for (const WrongValue& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        engine::World fresh;  // each case in a clean world
        // Only the world is new; the asset database is the fixture's and carries over from case to
        // case.
        engine::SceneLoader l(fresh, assets);
        engine::Log::Clear();
        // LoadText still returns true, as one wrong field does not fail the scene. The second
        // field is valid and shows that the others are still set.
        ASSERT_TRUE(l.LoadText(SceneWith({{c.field, c.value}, {"Letter_SoundA_txt", "still set"}}),
                               "inline.json"));
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        // Holder is the first object and Everything its first component, hence the two zeros in
        // the path.
        EXPECT_NE(
            errors[0].find("inline.json: /objects/0/components/0/fields/" + std::string(c.field)),
            std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("(Holder, Everything)"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        Everything& e = *fresh.FindPath("Holder")->GetComponent<Everything>();
        EXPECT_EQ(e.Letter_Sound[0], "still set");
        EXPECT_FALSE(e.b);
        EXPECT_EQ(e.i, 0);
        EXPECT_EQ(e.c, 0);
        EXPECT_EQ(e.mood, Mood::Calm);
        EXPECT_FALSE(e.target);
        EXPECT_EQ(e.note, nullptr);
    }
}

TEST_F(FieldsTest, UnknownNamesAreReportedWithFileAndObjectPathAndTheRestLoads) {
    Load(R"({"objects": [
      {"name": "Root", "colour": 3, "children": [
        {"name": "Kid", "components": [
          {"type": "NoSuchScript", "fields": {"x": 1}},
          {"type": "Everything", "speed": 2, "fields": {"nope": 1, "i": 9}},
          {"type": "BoxCollider2D", "size": [2, 2], "radius": 1},
          {"type": "Clicker", "onClick": [{"object": "Root/Kid", "script": "Everything", "operation": "Fly"},
                                          {"object": "Root/Kid", "script": "Ghost", "operation": "Ping"},
                                          {"object": "Root/Kid", "operation": "Vanish"},
                                          {"object": "Root/Kid", "operation": "Ping"}]}
        ]}
      ]}
    ]})");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/objects/0 (Root): ", "unknown key 'colour'"},
        {"/objects/0/children/0/components/0/type (Root/Kid, NoSuchScript): ",
         "unknown component or script type"},
        {"/objects/0/children/0/components/1/speed (Root/Kid, Everything): ",
         "unknown key 'speed'"},
        {"/objects/0/children/0/components/1/fields/nope (Root/Kid, Everything): ",
         "unknown key 'nope' skipped"},
        {"/objects/0/children/0/components/2/radius (Root/Kid, BoxCollider2D): ",
         "unknown key 'radius' skipped"},
        {"/objects/0/children/0/components/3/onClick (Root/Kid, Clicker): ",
         "Everything has no operation 'Fly'"},
        {"/objects/0/children/0/components/3/onClick (Root/Kid, Clicker): ",
         "unknown script type 'Ghost'"},
        {"/objects/0/children/0/components/3/onClick (Root/Kid, Clicker): ",
         "no script on Root/Kid has the operation 'Vanish'"},
    };
    auto errors = Errors();
    ASSERT_EQ(errors.size(), expected.size());
    for (const auto& [place, what] : expected) {
        SCOPED_TRACE(place + what);
        // Order is not tested: each expected line must match exactly one error, and as the totals
        // are equal, no unexpected error is left over.
        int hits = 0;
        for (const auto& e : errors)
            if (e.find("inline.json: " + place) != std::string::npos &&
                e.find(what) != std::string::npos)
                ++hits;
        EXPECT_EQ(hits, 1);
    }
    // Good parts beside the bad ones are loaded: i is 9 next to the unknown key 'nope', and size
    // is 2 next to 'radius'. Three of the four bindings are reported but two stay in the list, so
    // a report alone does not mean that a binding was dropped.
    GameObject& kid = Find("Root/Kid");
    EXPECT_EQ(kid.GetComponent<Everything>()->i, 9);
    ASSERT_NE(kid.GetComponent<engine::Collider2D>(), nullptr);
    EXPECT_FLOAT_EQ(kid.GetComponent<engine::Collider2D>()->size.x, 2.0f);
    // Two bindings were unusable and dropped; the others are kept.
    EXPECT_EQ(kid.GetComponent<Clicker>()->onClick.size(), 2u);
}

TEST_F(FieldsTest, AReferenceToNothingIsReportedAndLeftEmpty) {
    // Two different failures: one path finds no object, the other finds Target, which has a Helper
    // but no Camera.
    Load(
        SceneWith({{"target", {{"object", "Nowhere/Child"}}}, {"camera", {{"object", "Target"}}}}));
    EXPECT_EQ(Errors().size(), 2u);
    // One line each, whatever order the fields are read in.
    EXPECT_EQ(engine::Log::Count("/fields/target (Holder, Everything): no object 'Nowhere/Child'"),
              1);
    EXPECT_EQ(engine::Log::Count("/fields/camera (Holder, Everything): Target has no Camera"), 1);
    EXPECT_FALSE(Holder().target);
    EXPECT_FALSE(Holder().camera);
}

TEST_F(FieldsTest, AMissingAssetIsReportedAtItsFieldAndTheRestLoads) {
    Load(SceneWith({{"note", {{"note", "notes/none.txt"}}}, {"i", 4}}));
    auto errors = Errors();
    // One line only: the words about the missing file stand inside the message that gives the
    // field's place, not in a second error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(
        errors[0].find("/fields/note (Holder, Everything): note 'notes/none.txt': no such file"),
        std::string::npos)
        << errors[0];
    EXPECT_EQ(Holder().i, 4);
}

}  // namespace
}  // namespace scenetest
