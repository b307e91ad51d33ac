// The headless runner on the two demo scenes: a replayed click reaches the
// bound operation, an animation event changes the scene, and the dump shows it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/app_setup.h"
#include "app/runner.h"
#include "engine/log.h"
#include "tests/demo/demo_scripts.h"

namespace {

std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "runner_" + std::to_string(getpid()) + "_" + name;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

app::Options Headless(const std::string& scene, int frames) {
    demo::RegisterDemoScripts();
    app::Options o;
    o.assetsDir = KIDS_DEMO_ASSETS;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = scene;
    o.frames = frames;
    return o;
}

// Runs the button demo for 10 frames with a click at (x, y) and returns the dump.
nlohmann::json RunWithClickAt(const std::string& name, int x, int y) {
    std::string replay = TempPath(name + ".json");
    std::ofstream(replay) << nlohmann::json{{"events",
                                             {{{"frame", 5}, {"type", "down"}, {"x", x}, {"y", y}},
                                              {{"frame", 6}, {"type", "up"}, {"x", x}, {"y", y}}}}};
    app::Options o = Headless("DemoButton", 10);
    o.replayFile = replay;
    o.dumpFile = TempPath(name + "-dump.json");
    EXPECT_EQ(app::RunHeadless(o), 0);
    return ReadJson(o.dumpFile);
}

TEST(Runner, ReplayedClickChangesTheBoundLabel) {
    auto dump = RunWithClickAt("click", 640, 300);
    EXPECT_EQ(dump["scene"], "DemoButton");
    EXPECT_EQ(dump["frame"], 10);
    const auto* label = FindObject(dump, "Canvas/Label");
    ASSERT_NE(label, nullptr);
    const auto* text = FindComponent(*label, "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["text"], "Well done!");
}

TEST(Runner, ClickOutsideTheButtonLeavesTheLabel) {
    auto dump = RunWithClickAt("miss", 20, 20);
    EXPECT_EQ((*FindComponent(*FindObject(dump, "Canvas/Label"), "Text"))["text"],
              "Press the button");
}

TEST(Runner, AnimationEventAtTheClipsEndLoadsTheOtherScene) {
    // The clip lasts one second: at 60 frames a second the change lands at frame 60.
    app::Options o = Headless("DemoAnim", 59);
    o.dumpFile = TempPath("anim-before.json");
    ASSERT_EQ(app::RunHeadless(o), 0);
    EXPECT_EQ(ReadJson(o.dumpFile)["scene"], "DemoAnim");
    o.frames = 62;
    o.dumpFile = TempPath("anim-after.json");
    ASSERT_EQ(app::RunHeadless(o), 0);
    auto dump = ReadJson(o.dumpFile);
    EXPECT_EQ(dump["scene"], "DemoButton");
    EXPECT_NE(FindObject(dump, "Canvas/Button"), nullptr);
    EXPECT_EQ(FindObject(dump, "Canvas/Balloon"), nullptr);
}

TEST(Runner, RefusesAnUnknownSceneOrABrokenReplay) {
    app::Options o = Headless("NoSuchScene", 5);
    EXPECT_EQ(app::RunHeadless(o), 2);
    o = Headless("DemoButton", 5);
    o.replayFile = TempPath("broken.json");
    std::ofstream(o.replayFile) << "{ not json";
    EXPECT_EQ(app::RunHeadless(o), 2);
    o.replayFile = TempPath("does-not-exist.json");
    EXPECT_EQ(app::RunHeadless(o), 2);
}

}  // namespace

namespace {

// Frames the session drew, from its stats line ("frames N, ..."), which times
// the gaps between drawn frames: one fewer than were drawn.
long long DrawnFrames(const app::AppSession& session) {
    long long n = -1;
    std::sscanf(session.StatsLine().c_str(), "frames %lld", &n);
    return n + 1;
}

// A headless run draws the frames it saves and no others, unless the stats
// mode asks for every frame to be timed.
TEST(Runner, HeadlessRunsDrawOnlyTheFramesTheySaveUnlessStatsAreAsked) {
    for (const bool stats : {false, true}) {
        app::Options o = Headless("DemoButton", 10);
        o.screenshotDir = TempPath(stats ? "every-stats" : "every");
        o.screenshotEvery = 4;
        o.stats = stats;
        app::AppSession session(o);
        std::string error;
        ASSERT_TRUE(session.Start(error)) << error;
        for (int i = 0; i < 10; ++i) session.StepFrame();
        session.Finish();
        EXPECT_EQ(session.Screenshots().size(), 2u) << "frames 4 and 8";
        EXPECT_EQ(DrawnFrames(session), stats ? 10 : 2) << session.StatsLine();
    }
}

}  // namespace
