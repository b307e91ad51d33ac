// A generated folder laid over a source folder: its files win, the others
// still come from the source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/asset_database.h"
#include "tests/kit/temp_dir.h"

namespace {

// An output stream does not create missing folders, so the parents are made first. The temporary
// stream closes at the end of its statement, which puts the text on disk before anything reads it.
void Write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

TEST(AssetOverlay, GeneratedFilesWinAndTheRestComeFromTheSource) {
    // The build file exists in both folders with different text, Logo only in the source and Menu
    // only in the generated one.
    TempDir source, generated;
    Write(source.File("scenes/build.json"), "hand");
    Write(source.File("scenes/Logo.json"), "logo");
    Write(generated.File("scenes/build.json"), "full");
    Write(generated.File("scenes/Menu.json"), "menu");
    engine::AssetDatabase assets(source.Path());
    assets.Overlay("scenes", generated.File("scenes"));

    const std::pair<const char*, const char*> cases[] = {
        {"scenes/build.json", "full"}, {"scenes/Menu.json", "menu"}, {"scenes/Logo.json", "logo"}};
    for (const auto& [path, text] : cases) {
        std::string out, error;
        ASSERT_TRUE(assets.ReadText(path, out, error)) << path << ": " << error;
        EXPECT_EQ(out, text) << path;
    }
    std::string out, error;
    // A path found in neither folder is a failed read.
    EXPECT_FALSE(assets.ReadText("scenes/Missing.json", out, error));
}

}  // namespace
