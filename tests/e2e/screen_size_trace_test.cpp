// Every shape traced end to end on the smallest and the largest screens the
// app is made for (a 4.7" phone and a 12.9" tablet, each both ways up), with
// the screen's real DPI: the shape sized for a finger still traces cleanly.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/e2e/e2e_kit.h"

namespace {

using e2e::json;

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores, as gtest requires.
struct Device {
    const char* name;
    int width, height;
    float dpi;
};
// Turning a device swaps width and height and leaves the dpi alone: the phone is 750 by 1334, then
// 1334 by 750, both at 326.
const Device kDevices[] = {{"Phone47Portrait", 750, 1334, 326},
                           {"Phone47Landscape", 1334, 750, 326},
                           {"Tablet129Portrait", 2048, 2732, 264},
                           {"Tablet129Landscape", 2732, 2048, 264}};

class TraceOnDevice : public ::testing::TestWithParam<std::tuple<std::string, Device>> {};

TEST_P(TraceOnDevice, TracedAlongItsModelItCompletes) {
    const auto& [name, device] = GetParam();
    e2e::RunPlan base;
    base.width = device.width;
    base.height = device.height;
    base.dpi = device.dpi;
    // Placed with the same screen size and dpi that the traced run copies from base; a map taken
    // from another screen would send the finger to the wrong pixels.
    const e2e::Placed placed = e2e::Place(name, base);

    e2e::RunPlan plan = base;
    plan.selectedShape = e2e::ShapeId(name);
    const int end = e2e::AppendShape(plan.events, placed.map, e2e::Model(name), e2e::kFirstPress);
    // The run has to outlast the last pointer event, so the settle frames are added to the frame
    // AppendShape returns.
    plan.frames = end + e2e::kSettleFrames;
    const e2e::RunResult run = e2e::RunInProcess(plan);
    ASSERT_EQ(run.exitCode, 0);
    const json& dump = run.dump;
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(e2e::ErrorLines(dump), std::vector<std::string>{});
    EXPECT_EQ(e2e::ClipStarts(dump, "wrong"), 0);
    const json* shape = e2e::FindShape(dump, name);
    ASSERT_NE(shape, nullptr);
    const json* animator = e2e::FindComponent(*shape, "Animator");
    ASSERT_NE(animator, nullptr);
    // The empty default turns a missing state into a plain mismatch instead of an exception.
    EXPECT_EQ(animator->value("state", ""), "Completed");
    for (const shapegen::PathLayout& p : e2e::Layout(name).paths) {
        const json* image = e2e::StrokeFill(dump, name, p.name);
        ASSERT_NE(image, nullptr) << p.name;
        EXPECT_GE(image->at("fillAmount").get<double>(), 0.999) << p.name;
    }
}

// Pairs each shape with each of the four devices, so shape A gives names such as
// Shape_A_Phone47Portrait.
INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, TraceOnDevice,
                         ::testing::Combine(::testing::ValuesIn(e2e::ShapeNames()),
                                            ::testing::ValuesIn(kDevices)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, Device>>& info) {
                             return "Shape_" + std::get<0>(info.param) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
