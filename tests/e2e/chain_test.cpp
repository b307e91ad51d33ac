// A finger going on from one stroke into the next without lifting, where the
// strokes meet: the next stroke is taken up only when the finger is on its
// start in the frame the first one completes (at its completion fraction,
// short of the joint); otherwise it stays untouched, however far the finger
// goes along it, until a press on its start.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/e2e/e2e_kit.h"

namespace {

using e2e::json;

struct Joint {
    std::string shape;
    int stroke = 0;  // 0-based; it ends where stroke + 1 starts
    double gap = 0;  // model units from the completion point to the next start
};

std::ostream& operator<<(std::ostream& out, const Joint& j) {
    return out << j.shape << " " << j.stroke + 1 << "->" << j.stroke + 2 << " gap " << j.gap;
}

const shapegen::LayoutSettings kSettings;
// Model units between two moves of the finger.
constexpr double kStep = 0.02;
// Joints whose gap is this close to the start collider's radius are left out.
constexpr double kBorder = 0.005;

bool Chains(const Joint& j) {
    return j.gap < kSettings.startRadius;
}

int Moves(const shapegen::Stroke& s) {
    return static_cast<int>(std::ceil(s.Length() / kStep));
}

// The fraction of the stroke at which its fill reaches its threshold: a
// line's fill is the fraction travelled, an arc's the angle over a full turn.
double CompletionFraction(const shapegen::PathLayout& p) {
    return p.fill == shapegen::FillKind::Radial ? p.completeOffset * 360 / p.stroke.sweepDegrees
                                                : p.completeOffset;
}

// Every joint of the models where the finger, moving kStep a frame, is
// clearly on or clearly off the next start in the frame the stroke completes.
std::vector<Joint> Joints() {
    std::vector<Joint> joints;
    for (const shapegen::ShapeModel& m : e2e::Models().shapes) {
        const shapegen::ShapeLayout layout = e2e::Layout(m.name);
        for (size_t k = 0; k + 1 < m.strokes.size(); ++k) {
            const shapegen::Stroke& a = m.strokes[k];
            const shapegen::Point next = m.strokes[k + 1].Start();
            if (shapegen::Distance(a.End(), next) > 1e-6) continue;
            const int n = Moves(a);
            const double first = std::ceil(CompletionFraction(layout.paths[k]) * n - 1e-9) / n;
            const double gap = shapegen::Distance(a.At(first), next);
            if (std::fabs(gap - kSettings.startRadius) < kBorder) continue;
            joints.push_back({m.name, static_cast<int>(k), gap});
        }
    }
    return joints;
}

class Chain : public ::testing::TestWithParam<Joint> {};

TEST_P(Chain, NextStrokeIsTakenUpOnlyFromItsStart) {
    const Joint& joint = GetParam();
    const shapegen::ShapeModel& model = e2e::Model(joint.shape);
    const shapegen::ShapeLayout layout = e2e::Layout(joint.shape);
    const e2e::Placed placed = e2e::Place(joint.shape, {});

    e2e::RunPlan plan;
    plan.selectedShape = e2e::ShapeId(joint.shape);
    int frame = e2e::kFirstPress;
    for (int k = 0; k < joint.stroke; ++k)
        frame = e2e::AppendStroke(plan.events, placed.map, model.strokes[static_cast<size_t>(k)],
                                  frame) +
                2;
    // One press: along the stroke to the joint, then on along the next one.
    const shapegen::Stroke& first = model.strokes[static_cast<size_t>(joint.stroke)];
    const shapegen::Stroke& second = model.strokes[static_cast<size_t>(joint.stroke) + 1];
    plan.events.push_back({frame++, "down", placed.map.ModelToScreen(first.Start())});
    for (const shapegen::Stroke* s : {&first, &second}) {
        const int n = Moves(*s);
        for (int i = 1; i <= n; ++i)
            plan.events.push_back({frame++, "move", placed.map.ModelToScreen(s->At(1.0 * i / n))});
    }
    plan.events.push_back({frame++, "up", placed.map.ModelToScreen(second.End())});
    plan.frames = frame + e2e::kSettleFrames;
    const e2e::RunResult run = e2e::RunInProcess(plan);
    ASSERT_EQ(run.exitCode, 0);

    auto fill = [&](int k) {
        const json* image =
            e2e::StrokeFill(run.dump, joint.shape, layout.paths.at(static_cast<size_t>(k)).name);
        return image ? image->at("fillAmount").get<double>() : -1;
    };
    EXPECT_GE(fill(joint.stroke), 0.999);
    if (Chains(joint))
        EXPECT_GE(fill(joint.stroke + 1), 0.999);
    else
        EXPECT_EQ(fill(joint.stroke + 1), 0);
    // The finger never left the strokes.
    EXPECT_EQ(e2e::ClipStarts(run.dump, "wrong"), 0);
}

INSTANTIATE_TEST_SUITE_P(Joints, Chain, ::testing::ValuesIn(Joints()),
                         [](const ::testing::TestParamInfo<Joint>& info) {
                             return "Shape_" + info.param.shape + "_" +
                                    std::to_string(info.param.stroke + 1) + "_" +
                                    (Chains(info.param) ? "chains" : "stops");
                         });

}  // namespace
