// Files that break the format are refused whole with one line naming the file,
// the place and the reason; nothing is added to the world.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "tests/scene/scene_kit.h"

namespace scenetest {
namespace {

// One refused text and what its error line must hold. The place is matched exactly, right after
// the file name, while the reason may stand anywhere in the line.
struct Broken {
    const char* what;
    std::string text;
    std::string place;
    std::string reason;
};

// Wraps objects from the inside out, so the result is exactly the given number of levels deep.
// Nest(1) is a lone root, and Nest(3) runs the loop twice for a root, a child and a grandchild.
std::string Nest(int levels) {
    std::string s = "{\"name\": \"L\"}";
    for (int i = 1; i < levels; ++i) s = "{\"name\": \"L\", \"children\": [" + s + "]}";
    return "{\"objects\": [" + s + "]}";
}

// Text that is not valid JSON is placed by line and column, counted from 1. Valid JSON of the
// wrong shape is placed by a slash path with indexes counted from 0.
std::vector<Broken> Cases() {
    // Columns point at the first character that cannot be accepted. The truncated text has 13
    // characters, so its end is column 14. In the deep JSON case the outer object and its list are
    // levels 1 and 2, the list opening at column 13. Each further bracket adds a level and a
    // column, so level 257 falls on column 268.
    return {
        {"syntax error", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "line 3, column 18",
         "syntax error"},
        {"truncated", R"({"objects": [)", "line 1, column 14", "unexpected end of input"},
        {"empty text", "", "line 1, column 1", "unexpected end of input"},
        {"two documents", R"({"objects": []} {})", "line 1, column 17", "expected end of input"},
        {"not an object", "[]", "top level", "must be a JSON object"},
        {"no objects", "{}", "/objects", "missing"},
        {"objects not a list", R"({"objects": {}})", "/objects", "must be an array"},
        {"entry not an object", R"({"objects": [3]})", "/objects/0",
         "must be a JSON object, found number"},
        {"name not a string", R"({"objects": [{"name": 5}]})", "/objects/0/name",
         "must be a string"},
        {"tag not a string", R"({"objects": [{"tag": null}]})", "/objects/0/tag",
         "must be a string"},
        {"active not a flag", R"({"objects": [{"active": "yes"}]})", "/objects/0/active",
         "true or false"},
        {"position not numbers", R"({"objects": [{"position": [1, "x", 0]}]})",
         "/objects/0/position", "[x, y, z] of finite numbers"},
        {"scale too long", R"({"objects": [{"scale": [1, 1, 1, 1]}]})", "/objects/0/scale",
         "[x, y, z]"},
        {"number beyond float", R"({"objects": [{"position": [1e39, 0, 0]}]})",
         "/objects/0/position", "finite numbers"},
        {"rect not an object", R"({"objects": [{"rect": []}]})", "/objects/0/rect",
         "must be an object"},
        {"rect pivot short", R"({"objects": [{"rect": {"pivot": [1]}}]})", "/objects/0/rect/pivot",
         "[x, y]"},
        {"components not a list", R"({"objects": [{"components": {}}]})", "/objects/0/components",
         "must be an array"},
        {"component not an object", R"({"objects": [{"components": ["Image"]}]})",
         "/objects/0/components/0", "must be a JSON object"},
        {"component without type", R"({"objects": [{"components": [{"fields": {}}]}]})",
         "/objects/0/components/0/type", "needs a \"type\""},
        {"fields not an object",
         R"({"objects": [{"name": "A"}, {"children": [{"components": [{"type": "X"}, {"type": "Everything"},
            {"type": "Everything", "fields": [1]}]}]}]})",
         "/objects/1/children/0/components/2/fields", "must be an object of field values"},
        {"script enabled not a flag",
         R"({"objects": [{"components": [{"type": "Everything", "enabled": 0}]}]})",
         "/objects/0/components/0/enabled", "true or false"},
        {"children not a list", R"({"objects": [{"children": {}}]})", "/objects/0/children",
         "must be an array"},
        {"objects too deep", Nest(65),
         "/objects/0" +
             [] {
                 // The root is level 1 and the 63 steps added here lead to level 64, the deepest
                 // one allowed. The error is placed at that object's "children", which would hold
                 // level 65.
                 std::string p;
                 for (int i = 1; i < 64; ++i) p += "/children/0";
                 return p;
             }() +
             "/children",
         "nested deeper than 64 levels"},
        {"json too deep", "{\"objects\": [" + std::string(300, '[') + std::string(300, ']') + "]}",
         "line 1, column 268", "nested deeper than 256 levels"},
        {"too many objects",
         [] {
             // Counts from 0 through 100000, which makes 100001 empty objects. The last one, at
             // index 100000, is the first over the limit.
             std::string s = "{\"objects\": [";
             for (int i = 0; i <= 100000; ++i) s += i ? ",{}" : "{}";
             return s + "]}";
         }(),
         "/objects/100000", "more than 100000 objects"},
        {"bad utf-8", "{\"objects\": [{\"name\": \"\xff\"}]}", "line 1, column 24",
         "invalid string"},
    };
}

class RefusalTest : public SceneFixture {};

TEST_F(RefusalTest, EachBrokenFileIsRefusedWithOneLineNamingFilePlaceAndReason) {
    for (const Broken& c : Cases()) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        // The count is taken anew for each case, so the check is that this text added nothing,
        // whatever the world held before.
        const size_t before = world.ObjectCount();
        std::vector<engine::GameObject*> roots;
        EXPECT_FALSE(loader.LoadText(c.text, "scenes/Bad.json", &roots));
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(world.ObjectCount(), before);
        auto errors = Errors();
        // Asserted because the next lines read errors[0]. A failure here ends the whole test, and
        // the later cases do not run.
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // check. For the "no objects" case the line must begin "error: scenes/Bad.json: /objects:
        // ".
        EXPECT_EQ(errors[0].rfind("error: scenes/Bad.json: " + c.place + ": ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("(file refused)"), std::string::npos) << errors[0];
    }
}

TEST_F(RefusalTest, ContentProblemsBeforeTheBreakAreNotReported) {
    // The unknown script and the unknown field in A are content problems, while the text given for
    // "active" in B breaks the format. Only the latter is logged, although A comes first in the
    // file.
    EXPECT_FALSE(loader.LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "NoSuchScript"}, {"type": "Everything", "fields": {"nope": 1}}]},
        {"name": "B", "active": "no"}]})",
                                 "x.json"));
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(RefusalTest, ATemplateFileMustHoldExactlyOneRoot) {
    // Two roots are too many and an empty list is too few. Both give null, one error line each and
    // no leftover objects.
    EXPECT_EQ(loader.LoadTemplateText(R"({"objects": [{"name": "A"}, {"name": "B"}]})",
                                      "prefabs/two.json"),
              nullptr);
    EXPECT_EQ(loader.LoadTemplateText(R"({"objects": []})", "prefabs/none.json"), nullptr);
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(
        errors[0].find(
            "prefabs/two.json: /objects: a template file holds exactly one root object, found 2"),
        std::string::npos)
        << errors[0];
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(RefusalTest, AnUnreadableFileIsOneLine) {
    // The first path names a file that does not exist. The second climbs out of the asset root
    // with "..", and its line speaks of a refusal instead.
    EXPECT_FALSE(loader.LoadFile("scenes/Nowhere.json"));
    EXPECT_FALSE(loader.LoadFile("../scenes/Logo.json"));
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("scenes/Nowhere.json: cannot be read: no such file"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("refused"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace scenetest
