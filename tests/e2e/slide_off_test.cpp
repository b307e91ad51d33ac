// A finger that slides off a stroke while tracing it loses the stroke: the
// wrong sound plays once, the fill runs back to empty, coming back onto the
// stroke without lifting traces nothing, and only a new press on its start
// traces it again.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_kit.h"

namespace {

using e2e::json;
using e2e::Point;

struct SlideCase {
    std::string shape;
    double slideAt;  // fraction of the first stroke travelled before sliding off
};

std::ostream& operator<<(std::ostream& out, const SlideCase& c) {
    return out << c.shape << " at " << c.slideAt;
}

// A line (A), an open arc (C), a full circle (O) and a digit starting on an arc (2).
const SlideCase kCases[] = {{"A", 0.4}, {"C", 0.5}, {"O", 0.6}, {"2", 0.5}};

constexpr double kStepModel = 0.02;
// How far beyond the shape's box the finger goes, in model units: well past
// every collider band around the strokes.
constexpr double kOffBox = 0.8;
// Frames the finger rests off the strokes.
constexpr int kRest = 10;

class SlideOff : public ::testing::TestWithParam<SlideCase> {
  protected:
    void SetUp() override {
        const SlideCase& c = GetParam();
        placed = e2e::Place(c.shape, {});
        first = e2e::Layout(c.shape).paths.front().name;
        const shapegen::ShapeModel& model = e2e::Model(c.shape);
        const shapegen::Stroke& stroke = model.strokes.front();
        const double pixelsPerStep = kStepModel * placed.map.PixelsPerModel();

        // Press on the start, trace part of the stroke one step a frame.
        int frame = e2e::kFirstPress;
        const int steps = static_cast<int>(stroke.Length() * c.slideAt / kStepModel);
        events.push_back({frame++, "down", placed.map.ModelToScreen(stroke.Start())});
        for (int i = 1; i <= steps; ++i)
            events.push_back(
                {frame++, "move",
                 placed.map.ModelToScreen(stroke.At(c.slideAt * i / static_cast<double>(steps)))});
        beforeSlide = frame - 1;

        // Slide sideways out past the shape's box, rest there, come back and go on to the end.
        const shapegen::Bounds box = shapegen::BoundsOf(model);
        const Point on = stroke.At(c.slideAt);
        off = {box.minX - kOffBox, on.y};
        frame = e2e::AppendMoves(events, placed.map.ModelToScreen(off), frame, pixelsPerStep);
        frame += kRest;
        frame = e2e::AppendMoves(events, placed.map.ModelToScreen(on), frame, pixelsPerStep);
        for (double t = c.slideAt + kStepModel / stroke.Length(); t < 1;
             t += kStepModel / stroke.Length())
            events.push_back({frame++, "move", placed.map.ModelToScreen(stroke.At(t))});
        events.push_back({frame++, "up", placed.map.ModelToScreen(stroke.End())});
        afterLift = frame + e2e::kSettleFrames;
    }

    e2e::RunResult Run(int frames, const std::vector<e2e::PointerEvent>& script) const {
        e2e::RunPlan plan;
        plan.selectedShape = e2e::ShapeId(GetParam().shape);
        plan.frames = frames;
        plan.events = script;
        return e2e::RunInProcess(plan);
    }

    double FillOf(const json& dump) const {
        const json* image = e2e::StrokeFill(dump, GetParam().shape, first);
        return image ? image->at("fillAmount").get<double>() : -1;
    }

    e2e::Placed placed;
    std::string first;
    std::vector<e2e::PointerEvent> events;
    Point off;
    int beforeSlide = 0, afterLift = 0;
};

TEST_P(SlideOff, OffPointIsClearOfEveryStroke) {
    // The place the finger slides to touches no stroke and is on the screen.
    for (const shapegen::Stroke& s : e2e::Model(GetParam().shape).strokes)
        EXPECT_GT(shapegen::DistanceToStroke(s, off), 2 * shapegen::LayoutSettings{}.bandRadius);
    const Point screen = placed.map.ModelToScreen(off);
    EXPECT_GT(screen.x, 0);
    EXPECT_GT(screen.y, 0);
}

TEST_P(SlideOff, StrokeWasFillingBeforeTheSlide) {
    const e2e::RunResult run = Run(beforeSlide, events);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_GT(FillOf(run.dump), 0.5 * GetParam().slideAt);
    EXPECT_EQ(e2e::ClipStarts(run.dump, "wrong"), 0);
}

TEST_P(SlideOff, WrongSoundOnceAndTheFillRunsBackToEmpty) {
    const e2e::RunResult run = Run(afterLift, events);
    ASSERT_EQ(run.exitCode, 0);
    const json& dump = run.dump;
    EXPECT_EQ(e2e::ErrorLines(dump), std::vector<std::string>{});
    EXPECT_EQ(e2e::ClipStarts(dump, "wrong"), 1) << dump["sounds"].dump();
    EXPECT_EQ(FillOf(dump), 0);
    const std::string stars =
        "Numbers-Shape-" + std::to_string(e2e::ShapeId(GetParam().shape)) + "-Stars";
    EXPECT_FALSE(dump.at("prefs").contains(stars));
    EXPECT_EQ(e2e::ClipStarts(dump, "correct") + e2e::ClipStarts(dump, "completed"), 0);
}

TEST_P(SlideOff, BackOnTheStrokeWithoutLiftingTracesNothing) {
    // The frame before the lift: the finger has come back and travelled the
    // rest of the stroke to its end, held down all the while.
    const e2e::RunResult run = Run(events.back().frame - 1, events);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(FillOf(run.dump), 0);
    EXPECT_EQ(e2e::ClipStarts(run.dump, "correct") + e2e::ClipStarts(run.dump, "completed"), 0);
}

TEST_P(SlideOff, AFreshPressTracesTheShapeAfterwards) {
    std::vector<e2e::PointerEvent> script = events;
    const int end = e2e::AppendShape(script, placed.map, e2e::Model(GetParam().shape), afterLift);
    const e2e::RunResult run = Run(end + e2e::kSettleFrames, script);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(e2e::ClipStarts(run.dump, "wrong"), 1);
    EXPECT_EQ(e2e::ClipStarts(run.dump, "completed"), 1);
    EXPECT_GE(FillOf(run.dump), 0.999);
}

INSTANTIATE_TEST_SUITE_P(Strokes, SlideOff, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SlideCase>& info) {
                             return "Shape_" + info.param.shape;
                         });

}  // namespace
