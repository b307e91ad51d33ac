// The asset database: one load per (type, path), paths kept under the root.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/scene/asset_database.h"
#include "tests/kit/temp_dir.h"
#include "tests/scene/scene_kit.h"

namespace scenetest {
namespace {

// A database rooted at the test data folder is asked for assets by type and path, and its answers
// are judged by the returned pointer, the Note::loads counter and the lines in the log. Results
// are remembered under type and path, failures included, until Clear, or until ForgetMissing for
// files that were not found. The constructor registers the types and empties the log before each
// test, since the log is shared by all of them.
class AssetDatabaseTest : public ::testing::Test {
  protected:
    AssetDatabaseTest() : assets(DataDir()) {
        RegisterTypes();
        engine::Log::Clear();
    }
    engine::AssetDatabase assets;
};

TEST_F(AssetDatabaseTest, LoadsEachAssetOnceUntilCleared) {
    // The counter is static and keeps its value from test to test, so only the difference counts:
    // two requests give +1, and the request after Clear makes it +2.
    const int before = Note::loads;
    auto a = assets.Load("note", "notes/hello.txt");
    auto b = assets.Load("note", "notes/hello.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Note::loads, before + 1);
    EXPECT_EQ(a->name, "hello");
    assets.Clear();
    auto c = assets.Load("note", "notes/hello.txt");
    EXPECT_NE(c, a);
    EXPECT_EQ(Note::loads, before + 2);
    EXPECT_EQ(engine::Log::Count("error: "), 0);
}

TEST_F(AssetDatabaseTest, AMountedFolderIsReadFromItsOwnDirectory) {
    // "baked/notes/hello.txt" lives at <data>/notes/hello.txt; the root has no "baked".
    engine::AssetDatabase mounted("/nonexistent-root");
    mounted.Mount("baked", DataDir());
    EXPECT_NE(mounted.Load("note", "baked/notes/hello.txt"), nullptr);
    // A mount answers only under its prefix: without "baked/" the path is looked up under the
    // root, which does not have it.
    EXPECT_EQ(mounted.Load("note", "notes/hello.txt"), nullptr);
    EXPECT_EQ(mounted.Load("note", "baked/../notes/hello.txt"), nullptr) << "still checked";
}

TEST_F(AssetDatabaseTest, PathsThatCouldLeaveTheRootAreRefused) {
    // The form of a path decides, not where it ends up: "notes/.." and "./notes/hello.txt" would
    // stay inside the root, yet they are refused like the absolute path.
    const char* paths[] = {"/etc/passwd",
                           "../scene/data/notes/hello.txt",
                           "notes/../../x",
                           "notes\\hello.txt",
                           "C:/notes/hello.txt",
                           "",
                           "notes//hello.txt",
                           "./notes/hello.txt",
                           "notes/",
                           "notes/.."};
    const int before = Note::loads;
    for (const char* p : paths) {
        SCOPED_TRACE(p);
        engine::Log::Clear();
        EXPECT_EQ(assets.Load("note", p), nullptr);
        EXPECT_EQ(engine::Log::Count("error: "), 1);
        EXPECT_TRUE(engine::Log::Count("refused") == 1 ||
                    engine::Log::Count("empty asset path") == 1);
        std::string text, error;
        EXPECT_FALSE(assets.ReadText(p, text, error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(Note::loads, before);
}

TEST_F(AssetDatabaseTest, AFailedLoadIsOneLineAndNull) {
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"note", "notes/missing.txt"}, "note 'notes/missing.txt': no such file"},
        {{"note", "notes"}, "note 'notes': no such file"},  // a folder
        {{"font", "notes/hello.txt"}, "no loader for asset type 'font'"},
        {{"note", "notes/bad.txt"}, "note 'notes/bad.txt' cannot be loaded: not a note"},
    };
    for (const auto& [what, line] : cases) {
        SCOPED_TRACE(line);
        // The second attempt finds the failure already cached, and it must still log its one line
        // and return null rather than stay silent.
        for (int attempt = 0; attempt < 2; ++attempt) {
            engine::Log::Clear();
            EXPECT_EQ(assets.Load(what.first, what.second), nullptr);
            EXPECT_EQ(engine::Log::Count("error: "), 1);
            EXPECT_TRUE(engine::Log::Contains(line));
        }
        EXPECT_TRUE(assets.IsCached(what.first, what.second));
    }
}

// A file that arrives later (a package unpacked while the app runs) loads
// once the misses are forgotten; a file that failed to load is not read again.
TEST_F(AssetDatabaseTest, AFileThatArrivedLaterLoadsOnceMissesAreForgotten) {
    TempDir dir;
    engine::AssetDatabase later(dir.Path());
    // Asking before the file exists is what stores the miss.
    EXPECT_EQ(later.Load("note", "late.txt"), nullptr);
    std::filesystem::copy_file(std::filesystem::path(DataDir()) / "notes/hello.txt",
                               dir.File("late.txt"));
    // bad.txt is in place before it is first asked for, so what gets cached is a failed load, not
    // a miss; ForgetMissing below tells the two apart.
    std::filesystem::copy_file(std::filesystem::path(DataDir()) / "notes/bad.txt",
                               dir.File("bad.txt"));
    EXPECT_EQ(later.Load("note", "late.txt"), nullptr) << "the miss is remembered";
    EXPECT_EQ(later.Load("note", "bad.txt"), nullptr);
    later.ForgetMissing();
    EXPECT_TRUE(later.IsCached("note", "bad.txt")) << "a file that failed to load is forgotten";
    EXPECT_FALSE(later.IsCached("note", "late.txt"));
    EXPECT_NE(later.Load("note", "late.txt"), nullptr);
}

}  // namespace
}  // namespace scenetest
