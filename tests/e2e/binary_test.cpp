// The kidsapp binary itself, from its command line: a replay file traces the
// first shape on screens of other sizes and shapes, and the dump it writes
// shows the shape completed and its progress stored.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_kit.h"

namespace {

using e2e::json;

struct ScreenSize {
    int width, height;
};

std::ostream& operator<<(std::ostream& out, const ScreenSize& s) {
    return out << s.width << "x" << s.height;
}

const ScreenSize kSizes[] = {{1280, 720}, {640, 360}, {800, 600}};

class Binary : public ::testing::TestWithParam<ScreenSize> {
  protected:
    e2e::RunPlan Plan() const {
        e2e::RunPlan plan;
        plan.width = GetParam().width;
        plan.height = GetParam().height;
        return plan;
    }
};

TEST_P(Binary, ReplayTracesTheFirstShape) {
    const std::string name = e2e::ShapeNames().front();
    const shapegen::ShapeLayout layout = e2e::Layout(name);

    // Where the binary puts the shape, from its own dump.
    e2e::RunPlan first = Plan();
    first.frames = e2e::kFirstPress - 1;
    const e2e::RunResult placed = e2e::RunBinary(first);
    ASSERT_EQ(placed.exitCode, 0);
    ASSERT_TRUE(placed.dump.is_object());
    EXPECT_EQ(placed.dump["camera"]["screen"], json::array({GetParam().width, GetParam().height}));
    e2e::ScreenMap map;
    std::string error;
    ASSERT_TRUE(map.Read(placed.dump, layout, error)) << error;

    e2e::RunPlan plan = Plan();
    plan.frames =
        e2e::AppendShape(plan.events, map, e2e::Model(name), e2e::kFirstPress) + e2e::kSettleFrames;
    const e2e::RunResult run = e2e::RunBinary(plan);
    ASSERT_EQ(run.exitCode, 0);
    const json& dump = run.dump;
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["frame"], plan.frames);
    const json* shape = e2e::FindShape(dump, name);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(e2e::FindComponent(*shape, "Animator")->value("state", ""), "Completed");
    EXPECT_EQ(e2e::ClipStarts(dump, "completed"), 1);
    EXPECT_TRUE(dump["prefs"].contains("Numbers-Shape-0-Stars"));
    EXPECT_EQ(dump["prefs"].value("Numbers-Shape-1-isLocked", -1), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Binary, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
