// `cmake --install` into a fresh prefix gives a program that runs headless
// from an unrelated folder, and still runs once the whole prefix is moved:
// it finds its data beside itself, never in the build tree.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "tests/kit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the installed program headless from workDir; true when it wrote its screenshot.
bool RunsHeadlessFrom(const fs::path& program, const fs::path& workDir) {
    fs::create_directories(workDir);
    const std::string command = "cd " + Quoted(workDir.string()) + " && " +
                                Quoted(program.string()) +
                                " --headless --frames 3 --screenshot shots > run.log 2>&1";
    return Shell(command) == 0 && fs::exists(workDir / "shots" / "frame_00003.png");
}

TEST(Install, TheInstalledProgramRunsFromAnyFolderAndAfterItsPrefixMoves) {
    TempDir dir;
    const fs::path prefix = fs::path(dir.Path()) / "prefix";
    ASSERT_EQ(Shell(Quoted(KIDS_CMAKE) + " --install " + Quoted(KIDS_BUILD_DIR) + " --prefix " +
                    Quoted(prefix.string()) + " > " + Quoted(dir.File("install.log"))),
              0);
    const fs::path data = prefix / "share" / "kidsapp";
    for (const char* part : {"assets/scenes/build.json", "baked", "fonts/default.json"})
        EXPECT_TRUE(fs::exists(data / part)) << part;
    // Copies, not links back into the sources or the build.
    for (const auto& entry : fs::recursive_directory_iterator(data))
        ASSERT_FALSE(entry.is_symlink()) << entry.path();
    EXPECT_TRUE(fs::exists(prefix / "share" / "applications" / "kidsapp.desktop"));
    EXPECT_TRUE(
        fs::exists(prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "kidsapp.png"));

    EXPECT_TRUE(RunsHeadlessFrom(prefix / "bin" / "kidsapp", fs::path(dir.Path()) / "elsewhere"));

    const fs::path moved = fs::path(dir.Path()) / "moved";
    fs::rename(prefix, moved);
    EXPECT_TRUE(RunsHeadlessFrom(moved / "bin" / "kidsapp", fs::path(dir.Path()) / "again"));
}

TEST(Install, WithoutItsDataTheProgramSaysWhereItLookedAndFails) {
    TempDir dir;
    const fs::path bin = fs::path(dir.Path()) / "bin";
    fs::create_directories(bin);
    fs::copy_file(fs::path(KIDS_BUILD_DIR) / "app" / "kidsapp", bin / "kidsapp");
    const std::string log = dir.File("run.log");
    EXPECT_EQ(Shell("cd " + Quoted(dir.Path()) + " && " + Quoted((bin / "kidsapp").string()) +
                    " --headless --frames 1 > " + Quoted(log) + " 2>&1"),
              2);
    std::string text;
    if (FILE* f = std::fopen(log.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, f)) text += buf;
        std::fclose(f);
    }
    EXPECT_NE(text.find("cannot find the app's data"), std::string::npos) << text;
    EXPECT_NE(text.find((fs::path(dir.Path()) / "share" / "kidsapp").string()), std::string::npos)
        << text;
}

}  // namespace
