// Every shape of the catalogue traced on the real tracing screen, as a child
// would: a press on each stroke's start, one small move a frame along its
// model, a lift at its end. The dump then shows the shape completed, its
// rating, the next shape unlocked and every stroke's colour stored.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/e2e_kit.h"
#include "tracing_base/shapes_manager.h"

namespace {

using e2e::json;

constexpr const char* kPrefix = "Numbers-Shape-";

std::string Key(int id, const std::string& rest) {
    return kPrefix + std::to_string(id) + "-" + rest;
}

// The four numbers of a stored colour text ("r,g,b,a"); fewer when it does not read.
std::vector<double> ColourNumbers(const std::string& text) {
    std::vector<double> numbers;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');) numbers.push_back(std::stod(part));
    return numbers;
}

class TraceEveryShape : public ::testing::TestWithParam<std::string> {};

TEST_P(TraceEveryShape, StrokesSitWhereTheModelPutsThem) {
    const std::string name = GetParam();
    const shapegen::ShapeLayout layout = e2e::Layout(name);
    const e2e::Placed placed = e2e::Place(name, {});
    EXPECT_EQ(e2e::ErrorLines(placed.dump), std::vector<std::string>{});
    // The composed transform agrees with the dump's own world position...
    EXPECT_NEAR(placed.map.ComposedRoot().x, placed.map.DumpedRoot().x, 1e-3);
    EXPECT_NEAR(placed.map.ComposedRoot().y, placed.map.DumpedRoot().y, 1e-3);
    // ...and every stroke object sits on its model point (line middle, arc centre).
    for (const shapegen::PathLayout& p : layout.paths) {
        const json* object =
            e2e::FindObject(placed.dump, placed.map.RootPath() + "/Paths/" + p.name);
        ASSERT_NE(object, nullptr) << p.name;
        const e2e::Point expected = placed.map.TemplateToWorld(p.position);
        EXPECT_NEAR(object->at("position")[0].get<double>(), expected.x, 1e-3) << p.name;
        EXPECT_NEAR(object->at("position")[1].get<double>(), expected.y, 1e-3) << p.name;
    }
    // The whole shape is on the screen.
    const shapegen::Bounds b = shapegen::BoundsOf(e2e::Model(name));
    for (const e2e::Point corner : {e2e::Point{b.minX, b.minY}, e2e::Point{b.maxX, b.maxY}}) {
        const e2e::Point s = placed.map.ModelToScreen(corner);
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 1280);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, 720);
    }
}

TEST_P(TraceEveryShape, TracedAlongItsModelItCompletes) {
    const std::string name = GetParam();
    const int id = e2e::ShapeId(name);
    const shapegen::ShapeLayout layout = e2e::Layout(name);
    const e2e::Placed placed = e2e::Place(name, {});

    e2e::RunPlan plan;
    plan.selectedShape = id;
    const int end = e2e::AppendShape(plan.events, placed.map, e2e::Model(name), e2e::kFirstPress);
    plan.frames = end + e2e::kSettleFrames;
    const e2e::RunResult run = e2e::RunInProcess(plan);
    ASSERT_EQ(run.exitCode, 0);
    const json& dump = run.dump;
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(e2e::ErrorLines(dump), std::vector<std::string>{});

    // Along the model the finger never leaves the strokes' colliders, and every
    // stroke but the last is praised as it completes.
    EXPECT_EQ(e2e::ClipStarts(dump, "wrong"), 0) << dump["sounds"].dump();
    EXPECT_EQ(e2e::ClipStarts(dump, "correct"), static_cast<int>(layout.paths.size()) - 1);

    const json* shape = e2e::FindShape(dump, name);
    ASSERT_NE(shape, nullptr);
    const json* animator = e2e::FindComponent(*shape, "Animator");
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->value("state", ""), "Completed");
    EXPECT_EQ(e2e::ClipStarts(dump, "completed"), 1) << dump["sounds"].dump();

    const json& prefs = dump.at("prefs");
    const std::string stars = Key(id, "Stars");
    ASSERT_TRUE(prefs.contains(stars)) << stars;
    RecordProperty("stars", prefs[stars].get<int>());
    RecordProperty("frames", plan.frames);
    EXPECT_GE(prefs[stars].get<int>(), 1);
    EXPECT_LE(prefs[stars].get<int>(), 3);
    // Along the model the finger keeps to each stroke's own band; only where a
    // stroke completes on the next one's start (h's hump into its last leg)
    // does the rest of the old stroke count against the new one.
    const std::string accuracy = Key(id, "Accuracy");
    ASSERT_TRUE(prefs.contains(accuracy)) << accuracy;
    EXPECT_GE(prefs[accuracy].get<int>(), 90);
    const std::string nextLock = Key(id + 1, "isLocked");
    if (id + 1 < static_cast<int>(e2e::ShapeNames().size())) {
        ASSERT_TRUE(prefs.contains(nextLock)) << nextLock;
        EXPECT_EQ(prefs[nextLock].get<int>(), 0);
    } else {
        EXPECT_FALSE(prefs.contains(nextLock));
    }

    // Each stroke is full and its colour is stored as it was drawn.
    for (const shapegen::PathLayout& p : layout.paths) {
        const json* image = e2e::StrokeFill(dump, name, p.name);
        ASSERT_NE(image, nullptr) << p.name;
        EXPECT_GE(image->at("fillAmount").get<double>(), 0.999) << p.name;
        const std::string colour =
            Key(id, "Path-" + std::to_string(p.from) + "-" + std::to_string(p.to));
        ASSERT_TRUE(prefs.contains(colour)) << colour;
        const std::vector<double> stored = ColourNumbers(prefs[colour].get<std::string>());
        ASSERT_EQ(stored.size(), 4u) << colour;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(stored[i], image->at("color")[i].get<double>(), 1e-5) << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TraceEveryShape, ::testing::ValuesIn(e2e::ShapeNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return "Shape_" + info.param;
                         });

// The rating goes by the time from the screen's opening to the last stroke:
// within the entry's star period three stars, within two periods two, later one.
struct RatingCase {
    double waitPeriods;  // star periods the child waits before the first press
    int stars;
};

std::ostream& operator<<(std::ostream& out, const RatingCase& c) {
    return out << c.waitPeriods << " periods";
}

class Rating : public ::testing::TestWithParam<RatingCase> {};

TEST_P(Rating, SlowerTracingRatesFewerStars) {
    // A single stroke, traced in about a second once the child starts.
    const std::string name = "1";
    const int id = e2e::ShapeId(name);
    const e2e::Placed placed = e2e::Place(name, {});
    // The catalogue the run registered outlives it.
    ASSERT_NE(ShapesManager::instance, nullptr);
    const int period = ShapesManager::instance->shapes.at(static_cast<size_t>(id)).starsTimePeriod;
    ASSERT_GT(period, 2);

    e2e::RunPlan plan;
    plan.selectedShape = id;
    const int wait = static_cast<int>(GetParam().waitPeriods * period * 60);
    const int end =
        e2e::AppendShape(plan.events, placed.map, e2e::Model(name), e2e::kFirstPress + wait);
    plan.frames = end + e2e::kSettleFrames;
    const e2e::RunResult run = e2e::RunInProcess(plan);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.dump["prefs"].value(Key(id, "Stars"), -1), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(ByTime, Rating,
                         ::testing::Values(RatingCase{0, 3}, RatingCase{1.3, 2},
                                           RatingCase{2.3, 1}),
                         [](const ::testing::TestParamInfo<RatingCase>& info) {
                             return "Stars_" + std::to_string(info.param.stars);
                         });

}  // namespace
