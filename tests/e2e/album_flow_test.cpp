// From the album into the tracing screen the way a child gets there: a tap on
// a tile opens that shape, traced it completes, and the next button goes on
// to the following shapes.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_kit.h"

namespace {

using e2e::json;

e2e::RunPlan Screen(const std::string& scene) {
    e2e::RunPlan plan;
    plan.scene = scene;
    return plan;
}

std::string StarsKey(int id) {
    return "Numbers-Shape-" + std::to_string(id) + "-Stars";
}

bool Completed(const json& dump, const std::string& name) {
    const json* shape = e2e::FindShape(dump, name);
    const json* animator = shape ? e2e::FindComponent(*shape, "Animator") : nullptr;
    return animator && animator->value("state", "") == "Completed";
}

// Tiles of the first page: its first, a middle and its last.
class AlbumTap : public ::testing::TestWithParam<int> {};

TEST_P(AlbumTap, OpensTheTappedShapeAndTracesIt) {
    const int id = GetParam();
    const std::string& name = e2e::ShapeNames().at(static_cast<size_t>(id));
    e2e::RunPlan album = Screen("Album");
    album.frames = e2e::kAlbumTap - 1;
    const e2e::RunResult shown = e2e::RunInProcess(album);
    ASSERT_EQ(shown.exitCode, 0);
    EXPECT_EQ(e2e::ErrorLines(shown.dump), std::vector<std::string>{});
    const json* tile = e2e::FindTile(shown.dump, id);
    ASSERT_NE(tile, nullptr);
    e2e::Point tap;
    ASSERT_TRUE(e2e::RectCentre(*tile, tap));
    ASSERT_GT(tap.x, 0);
    ASSERT_LT(tap.x, album.width);

    const e2e::Placed placed = e2e::Place(name, Screen("Game"));
    e2e::RunPlan run = Screen("Album");
    const int traceFrom = e2e::AppendTap(run.events, tap, e2e::kAlbumTap) + e2e::kLoadFrames;
    run.frames =
        e2e::AppendShape(run.events, placed.map, e2e::Model(name), traceFrom) + e2e::kSettleFrames;

    // Opened on the tapped shape, before any stroke.
    e2e::RunPlan opened = run;
    opened.frames = traceFrom - 1;
    const e2e::RunResult before = e2e::RunInProcess(opened);
    ASSERT_EQ(before.exitCode, 0);
    EXPECT_EQ(before.dump["scene"], "Game");
    EXPECT_NE(e2e::FindShape(before.dump, name), nullptr);
    EXPECT_FALSE(Completed(before.dump, name));

    const e2e::RunResult after = e2e::RunInProcess(run);
    ASSERT_EQ(after.exitCode, 0);
    EXPECT_EQ(e2e::ErrorLines(after.dump), std::vector<std::string>{});
    EXPECT_TRUE(Completed(after.dump, name));
    EXPECT_TRUE(after.dump["prefs"].contains(StarsKey(id)));
}

INSTANTIATE_TEST_SUITE_P(FirstPage, AlbumTap, ::testing::Values(0, 5, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Tile_" + std::to_string(info.param);
                         });

TEST(AlbumFlow, NextButtonGoesOnThroughThreeShapes) {
    const e2e::FlowScript script = e2e::AlbumThroughShapes(3, Screen("Game"));
    e2e::RunPlan run = Screen("Album");
    run.events = script.events;
    run.frames = script.frames;
    const e2e::RunResult result = e2e::RunInProcess(run);
    ASSERT_EQ(result.exitCode, 0);
    const json& dump = result.dump;
    EXPECT_EQ(e2e::ErrorLines(dump), std::vector<std::string>{});
    EXPECT_EQ(dump["scene"], "Game");
    // Only the last shape is still on screen, completed; each one's rating is stored.
    EXPECT_TRUE(Completed(dump, e2e::ShapeNames()[2]));
    EXPECT_EQ(e2e::FindShape(dump, e2e::ShapeNames()[0]), nullptr);
    for (int id = 0; id < 3; ++id) EXPECT_TRUE(dump["prefs"].contains(StarsKey(id))) << id;
    EXPECT_EQ(dump["prefs"].value("Numbers-Shape-3-isLocked", -1), 0);
    EXPECT_FALSE(dump["prefs"].contains(StarsKey(3)));
    EXPECT_EQ(e2e::ClipStarts(dump, "completed"), 3);
}

}  // namespace
