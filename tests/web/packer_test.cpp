// The split of the page's files: a scene's package holds what it reaches and
// no scene before it did, following names through templates, controllers
// (their clips beside them) and generated scenes, and names the packages of
// earlier scenes it shares files with.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/kit/temp_dir.h"
#include "tools/packer/split.h"

namespace {

class SplitTest : public ::testing::Test {
  protected:
    SplitTest() {
        Write("assets/scenes/build.json", R"({"scenes": ["A", "B", "C"]})");
        Write("assets/scenes/A.json",
              R"({"objects": [{"name": "A", "prefab": "prefabs/P.json"}]})");
        Write("assets/prefabs/P.json", R"({"sprite": {"sprite": "baked/x.png"}})");
        Write("assets/scenes/B.json",
              R"({"a": ["baked/x.png", {"clip": "baked/y.ogg"}], "anim": "anim/c.json",
                  "label": "not a file", "folder": "baked"})");
        Write("assets/anim/c.json", R"({"states": [{"clip": "clips/wave.json"}]})");
        Write("assets/anim/clips/wave.json", R"({"curves": []})");
        // Generated scenes stand in for the hand-written ones of the same name.
        Write("assets/scenes/C.json", R"({"hand": "baked/unused.png"})");
        Write("baked/scenes/C.json", R"({"clip": "baked/y.ogg", "font": "fonts/default.json"})");
        Write("baked/x.png", "x");
        Write("baked/y.ogg", "y");
        Write("baked/unused.png", "u");
        Write("fonts/default.json", R"({"atlas": "default.png"})");
        Write("fonts/default.png", "f");
    }
    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path p = dir.File(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    static std::vector<std::string> Targets(const std::vector<packer::File>& files) {
        std::vector<std::string> out;
        for (const packer::File& f : files) out.push_back(f.target);
        std::sort(out.begin(), out.end());
        return out;
    }
    packer::Folders Folders() const {
        return {dir.File("assets"), dir.File("baked"), dir.File("fonts")};
    }
    TempDir dir;
};

TEST_F(SplitTest, EachFileGoesWithTheFirstSceneThatReachesIt) {
    std::vector<std::string> errors;
    const packer::Split split = packer::SplitScenes(Folders(), {"A", "B", "C"}, {"A"}, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(Targets(split.first),
              (std::vector<std::string>{"assets/prefabs/P.json", "assets/scenes/A.json",
                                        "assets/scenes/build.json", "baked/x.png",
                                        "fonts/default.json", "fonts/default.png"}));
    ASSERT_EQ(split.packages.size(), 2u);
    EXPECT_EQ(split.packages[0].name, "B");
    EXPECT_EQ(Targets(split.packages[0].files),
              (std::vector<std::string>{"assets/anim/c.json", "assets/anim/clips/wave.json",
                                        "assets/scenes/B.json", "baked/y.ogg"}));
    EXPECT_EQ(split.packages[1].name, "C");
    EXPECT_EQ(Targets(split.packages[1].files), std::vector<std::string>{"baked/scenes/C.json"});
    EXPECT_EQ(split.needs.at("B"), std::vector<std::string>{"B"});
    EXPECT_EQ(split.needs.at("C"), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(split.needs.count("A"), 0u);
}

TEST_F(SplitTest, AMissingSceneFileOrBrokenJsonIsReported) {
    Write("assets/prefabs/P.json", "{ not json");
    std::vector<std::string> errors;
    packer::SplitScenes(Folders(), {"A", "Nowhere"}, {"A"}, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("P.json is not valid JSON"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "scene 'Nowhere' has no scene file");
}

}  // namespace
