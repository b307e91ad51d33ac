// List fields (references, values, records) set from scene files, and
// references inside them followed when a template is copied.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "tests/scene/scene_kit.h"

namespace scenetest {
namespace {

using engine::GameObject;
using engine::Ref;
using nlohmann::json;

// One element of the record list. A scene entry may leave keys out, and those members keep the
// defaults given here: {"period": 7} yields period 7, mood Calm and an empty prefab.
struct Entry {
    Ref<GameObject> prefab;
    int period = 15;
    Mood mood = Mood::Calm;
    static void Reflect(engine::RecordBuilder<Entry>& r) {
        // The mood names are paired with the enum's own values, which have gaps. "Cross" is third
        // in the list but stands for 7, so a position must not be taken for a value.
        r.Field("prefab", &Entry::prefab)
            .Field("period", &Entry::period)
            .Field("mood", &Entry::mood, {{"Calm", 0}, {"Happy", 5}, {"Cross", 7}});
    }
};

class Lists : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Lists>& t) {
        t.Field("targets", &Lists::targets)
            .Field("helpers", &Lists::helpers)
            .Field("numbers", &Lists::numbers)
            .Field("entries", &Lists::entries);
    }
    std::vector<Ref<GameObject>> targets;
    std::vector<Ref<Helper>> helpers;
    std::vector<float> numbers;
    std::vector<Entry> entries;
};

class ListFieldsTest : public SceneFixture {
  protected:
    // The base constructor has already registered Helper and the core types. Lists has to be added
    // here, before the first Load, or the loader could not match the type name in the scene text.
    ListFieldsTest() { engine::Registry::Get().Register<Lists>("Lists"); }
    // Puts the given fields on a Lists script on Holder, whose children One and Two each carry a
    // Helper. Paths such as "Holder/One" therefore resolve for object and script references alike.
    std::string Scene(const json& fields) {
        json doc = {{"objects",
                     {{{"name", "Holder"},
                       {"components", {{{"type", "Lists"}, {"fields", fields}}}},
                       {"children",
                        {{{"name", "One"}, {"components", {{{"type", "Helper"}}}}},
                         {{"name", "Two"}, {"components", {{{"type", "Helper"}}}}}}}}}}};
        return doc.dump();
    }
};

TEST_F(ListFieldsTest, ListsOfReferencesValuesAndRecordsAreFilledInOrder) {
    // Two is listed before One so that file order can be told from child order. The null entry
    // still takes a slot, which makes three targets, the last one empty.
    Load(Scene({{"targets", {{{"object", "Holder/Two"}}, {{"object", "Holder/One"}}, nullptr}},
                {"helpers", {{{"object", "Holder/One"}}, {{"object", "Holder/Two"}}}},
                {"numbers", {1.5, 2, -3}},
                {"entries",
                 {{{"prefab", {{"object", "Holder/One"}}}, {"period", 20}, {"mood", "Cross"}},
                  {{"period", 7}}}}}));
    EXPECT_EQ(ErrorCount(), 0);
    auto& l = *Find("Holder").GetComponent<Lists>();
    GameObject& one = Find("Holder/One");
    GameObject& two = Find("Holder/Two");
    // Asserted, since the lines below index the list and a short one would be read past its end.
    ASSERT_EQ(l.targets.size(), 3u);
    EXPECT_EQ(l.targets[0].TryGet(), &two);
    EXPECT_EQ(l.targets[1].TryGet(), &one);
    EXPECT_TRUE(l.targets[2].IsEmpty());
    ASSERT_EQ(l.helpers.size(), 2u);
    // A script reference is written as an object path, and resolves to the Helper on that object.
    EXPECT_EQ(l.helpers[1].TryGet(), two.GetComponent<Helper>());
    EXPECT_EQ(l.numbers, (std::vector<float>{1.5f, 2.0f, -3.0f}));
    ASSERT_EQ(l.entries.size(), 2u);
    EXPECT_EQ(l.entries[0].prefab.TryGet(), &one);
    EXPECT_EQ(l.entries[0].period, 20);
    EXPECT_EQ(l.entries[0].mood, Mood::Cross);
    EXPECT_EQ(l.entries[1].period, 7);
    EXPECT_TRUE(l.entries[1].prefab.IsEmpty());
}

TEST_F(ListFieldsTest, WrongShapesAreReportedAtTheirPlace) {
    struct Case {
        json fields;
        const char* message;
    };
    // Each case holds one fault, and its path ends at the faulty element or key. In {1, "x"} the
    // first number is fine, so the place is /fields/numbers/1.
    const Case cases[] = {
        {{{"targets", 3}}, "/fields/targets"},
        {{{"numbers", {1, "x"}}}, "/fields/numbers/1"},
        {{{"entries", {{{"period", 1}, {"colour", 2}}}}}, "/fields/entries/0/colour"},
        {{{"entries", {5}}}, "/fields/entries/0"},
    };
    for (const Case& c : cases) {
        engine::Log::Clear();
        // Load expects success by default: a badly shaped field is logged, but the file as a whole
        // is still accepted.
        Load(Scene(c.fields));
        EXPECT_EQ(ErrorCount(), 1) << c.fields.dump();
        EXPECT_EQ(engine::Log::Count(c.message), 1) << c.fields.dump();
        world.FlushEndOfFrame();
        // Walks a copy of the roots, so that destroying objects cannot upset the loop. Emptying
        // the world keeps this case's Holder out of the next one.
        for (GameObject* r : std::vector<GameObject*>(world.Roots())) world.Destroy(*r);
        world.FlushEndOfFrame();
    }
}

TEST_F(ListFieldsTest, ACopiedTemplatesListsPointIntoTheCopy) {
    GameObject* tpl =
        loader.LoadTemplateText(Scene({{"targets", {{{"object", "Holder/One"}}}},
                                       {"entries", {{{"prefab", {{"object", "Holder/Two"}}}}}}}),
                                "lists.json");
    ASSERT_NE(tpl, nullptr);
    GameObject& copy = world.Instantiate(*tpl, engine::Vec3{});
    auto& l = *copy.GetComponent<Lists>();
    // The template has children with the same names, so addresses are compared. A reference left
    // unfollowed would still point at the template's One and fail here.
    EXPECT_EQ(l.targets[0].TryGet(), copy.FindChild("One"));
    EXPECT_EQ(l.entries[0].prefab.TryGet(), copy.FindChild("Two"));
}

}  // namespace
}  // namespace scenetest
