// The split of the page's files: each later scene needs the packages of the
// files it reaches, found by following names through templates, controllers
// (their clips beside them) and generated scenes, and no file comes twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/kit/temp_dir.h"
#include "tools/packer/split.h"

namespace {

class SplitTest : public ::testing::Test {
  protected:
    SplitTest() {
        Write("assets/scenes/build.json", R"({"scenes": ["A", "B", "C", "D"]})");
        Write("assets/scenes/A.json",
              R"({"objects": [{"name": "A", "prefab": "prefabs/P.json"}]})");
        Write("assets/prefabs/P.json", R"({"sprite": {"sprite": "baked/x.png"}})");
        Write("assets/scenes/B.json",
              R"({"a": ["baked/x.png", {"clip": "baked/y.ogg"}], "anim": "anim/c.json",
                  "voice": "baked/voices/hi.ogg",
                  "label": "not a file", "folder": "baked"})");
        Write("assets/anim/c.json", R"({"states": [{"clip": "clips/wave.json"}]})");
        Write("assets/anim/clips/wave.json", R"({"curves": []})");
        // Generated scenes stand in for the hand-written ones of the same name.
        Write("assets/scenes/C.json", R"({"hand": "baked/unused.png"})");
        Write("baked/scenes/C.json",
              R"({"clip": "baked/y.ogg", "font": "fonts/default.json", "s": "baked/z.png"})");
        Write("assets/scenes/D.json", R"({"clip": "baked/y.ogg", "s": "baked/z.png"})");
        Write("baked/z.png", "z");
        Write("baked/x.png", "x");
        // A voice of B's with its French variant; "lessons" is a folder of
        // voices, not a language (no words.json).
        Write("baked/voices/words.json", "{}");
        Write("baked/voices/fr/words.json", "{}");
        Write("baked/voices/hi.ogg", "h");
        Write("baked/voices/fr/hi.ogg", "s");
        Write("baked/voices/lessons/hi.ogg", "l");
        Write("baked/y.ogg", "y");
        Write("baked/unused.png", "u");
        Write("fonts/default.json", R"({"atlas": "default.png"})");
        Write("fonts/default.png", "f");
        Write("fonts/Print.ttf", "a font no scene draws with");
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

TEST_F(SplitTest, FilesGoInPackagesOfTheScenesThatReachThem) {
    std::vector<std::string> errors;
    const packer::Split split = packer::SplitScenes(Folders(), {"A", "B", "C", "D"}, {"A"}, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(Targets(split.first),
              (std::vector<std::string>{"assets/prefabs/P.json", "assets/scenes/A.json",
                                        "assets/scenes/build.json", "baked/voices/fr/words.json",
                                        "baked/voices/words.json", "baked/x.png",
                                        "fonts/default.json", "fonts/default.png"}));
    std::map<std::string, std::vector<std::string>> packages;
    std::vector<std::string> order;
    std::map<std::string, std::string> languages;
    for (const packer::Package& p : split.packages) {
        packages[p.name] = Targets(p.files);
        order.push_back(p.name);
        languages[p.name] = p.language;
    }
    // In the order the scenes first need them.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "B.fr", "shared", "C-D", "C", "D"}));
    EXPECT_EQ(packages["B"],
              (std::vector<std::string>{"assets/anim/c.json", "assets/anim/clips/wave.json",
                                        "assets/scenes/B.json", "baked/voices/hi.ogg"}));
    // The French voice comes apart from the English one, in a package marked
    // French.
    EXPECT_EQ(packages["B.fr"], std::vector<std::string>{"baked/voices/fr/hi.ogg"});
    EXPECT_EQ(languages["B.fr"], "fr");
    EXPECT_EQ(languages["B"], "");
    EXPECT_EQ(packages["shared"], std::vector<std::string>{"baked/y.ogg"});
    EXPECT_EQ(packages["C-D"], std::vector<std::string>{"baked/z.png"});
    // The generated scene stands in for the hand-written one (and its picture).
    EXPECT_EQ(packages["C"], std::vector<std::string>{"baked/scenes/C.json"});
    EXPECT_EQ(packages["D"], std::vector<std::string>{"assets/scenes/D.json"});
    EXPECT_EQ(split.needs.at("B"), (std::vector<std::string>{"B", "B.fr", "shared"}));
    EXPECT_EQ(split.needs.at("C"), (std::vector<std::string>{"shared", "C-D", "C"}));
    EXPECT_EQ(split.needs.at("D"), (std::vector<std::string>{"shared", "C-D", "D"}));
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
