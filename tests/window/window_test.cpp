// The app in a real window on a virtual X display: a click made of pointer
// events reaches the bound operation, and the dump shows the label changed.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveXvfb() {
    return access("/usr/bin/xvfb-run", X_OK) == 0;
}

std::string LabelText(const nlohmann::json& dump) {
    for (const auto& o : dump["objects"])
        if (o["path"] == "Canvas/Label")
            for (const auto& c : o["components"])
                if (c["type"] == "Text") return c["text"];
    return "<no label>";
}

TEST(Window, ClickInTheWindowChangesTheBoundLabel) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::string dir = KIDS_TEST_TMP;
    const std::string replay = dir + "/window_click.json";
    const std::string dump = dir + "/window_dump.json";
    std::remove(dump.c_str());
    std::ofstream(replay) << R"({"events": [
        {"frame": 8, "type": "move", "x": 640, "y": 300},
        {"frame": 9, "type": "down", "x": 640, "y": 300},
        {"frame": 10, "type": "up", "x": 640, "y": 300}]})";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // X and driver libraries keep allocations to the end; leaks of our own
    // code are the other test programs' business.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    int code = RunProgram({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", KIDSAPP_DEMO_BIN,
                           "--scene", "DemoButton", "--frames", "20", "--size", "1280x720",
                           "--replay", replay, "--prefs", ":memory:", "--dump", dump});
    ASSERT_EQ(code, 0);
    std::ifstream in(dump);
    ASSERT_TRUE(in) << "no dump written";
    auto j = nlohmann::json::parse(in);
    EXPECT_EQ(LabelText(j), "Well done!");
    EXPECT_EQ(j["camera"]["screen"][0], 1280);
}

TEST(Window, WithoutTheClickTheLabelStays) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::string dump = std::string(KIDS_TEST_TMP) + "/window_idle.json";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // X and driver libraries keep allocations to the end; leaks of our own
    // code are the other test programs' business.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    ASSERT_EQ(RunProgram({"xvfb-run", "-a", KIDSAPP_DEMO_BIN, "--scene", "DemoButton", "--frames",
                          "5", "--prefs", ":memory:", "--dump", dump}),
              0);
    std::ifstream in(dump);
    EXPECT_EQ(LabelText(nlohmann::json::parse(in)), "Press the button");
}

}  // namespace
