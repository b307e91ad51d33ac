// The build list: the start screen first, then every generated scene, then
// the rest of the hand-written list; names are never made twice.
#include <gtest/gtest.h>

#include "tests/lessongen/scene_walk.h"

namespace {

TEST(BuildList, StartScreenFirstThenTheGeneratedScenesThenTheRest) {
    // Both sides are built from the same content tables, so the test compares the order of the
    // names, not a fixed list of scenes.
    const lessongen::SceneTable& table = walk::Table();
    const std::vector<std::string> generated = lessongen::GeneratedScenes(walk::Tables());
    // Asks for at least one name beyond the start screen and the generated scenes; it also keeps
    // the index i + 1 in the loop below inside the list.
    ASSERT_GT(table.names.size(), generated.size() + 1);
    EXPECT_EQ(table.names.front(), "Logo");
    EXPECT_EQ(table.names[1], walk::Tables().menu.scene);
    for (size_t i = 0; i < generated.size(); ++i) EXPECT_EQ(table.names[i + 1], generated[i]);
    // Generated scenes fill indexes 1 to generated.size(), so a larger index lies in the
    // hand-written remainder.
    EXPECT_GT(table.IndexOf("Album"), static_cast<int>(generated.size()));
    EXPECT_GT(table.IndexOf("Game"), static_cast<int>(generated.size()));
}

TEST(BuildList, RefusesWhatCannotBeListed) {
    struct Case {
        std::vector<std::string> hand;
        const char* says;
    };
    // The last list is refused for what it leaves out: a scene leads to 'Album', which neither
    // this list nor the generated scenes supply.
    const Case cases[] = {
        {{}, "empty"},
        {{"Logo", "Menu", "Album"}, "'Menu' is both hand-written and generated"},
        {{"Logo", "Game"}, "leads to 'Album'"},
    };
    for (const Case& c : cases) {
        lessongen::SceneTable table;
        std::string error;
        // Table and error are new for each case, so the empty names below show that a refused list
        // leaves no partial result.
        EXPECT_FALSE(lessongen::MakeBuildList(walk::Tables(), c.hand, table, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(table.names.empty());
    }
}

}  // namespace
