// Shapes and their strokes: order, marking, badges, the guiding hand and the
// two fill animations, and what an incomplete template does.
#include <gtest/gtest.h>

#include <vector>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "tests/tracing/tracing_scene.h"
#include "tracing/shape.h"

namespace tracing_test {
namespace {

// The fixture works on live copies and looks inside them through child names that the scene
// builder gives: "Numbers" with its badges, and "Start". The helpers dereference what they find
// without a check, so a test may ask only about parts its strokes were built with.
class ShapeTest : public TracingScene {
  protected:
    // A live copy of a template built from the strokes.
    Shape& Make(const std::vector<Stroke>& strokes, const std::string& name = "A-shape") {
        // The template's name also decides its animator triggers, so "A-shape" yields "A-shape"
        // itself plus one trigger for each stroke, such as "A-0-1". Each call builds a new
        // template and leaves earlier shapes in the world.
        engine::GameObject& made = world.Instantiate(BuildShapeTemplate(name, strokes), {});
        return *made.GetComponent<Shape>();
    }
    // The badge index counts from 0, while the badge objects are named from "1".
    static bool Selected(const Path& p, int badge) {
        return p.gameObject()
            .FindChild("Numbers")
            ->Child(badge)
            ->GetComponent<engine::Animator>()
            ->GetBool("Select");
    }
    static float BadgeAlpha(const Path& p, int badge) {
        return p.gameObject()
            .FindChild("Numbers")
            ->Child(badge)
            ->GetComponent<engine::Image>()
            ->color.a;
    }
    // The number on the badge dims with its disc.
    static float LabelAlpha(const Path& p, int badge) {
        return p.gameObject()
            .FindChild("Numbers")
            ->Child(badge)
            ->FindChild("Label")
            ->GetComponent<engine::Text>()
            ->color.a;
    }
    static bool StartOn(const Path& p) {
        return p.gameObject().FindChild("Start")->GetComponent<engine::Collider2D>()->enabled;
    }
};

// The current index is the first stroke not completed, or -1 once none is left. A stroke counts as
// current when every stroke before it is completed, whatever its own flag says. With {true, false,
// true} the index is 1, and strokes 0 and 1 pass, but stroke 2 is held up by the open stroke 1.
TEST_F(ShapeTest, CurrentIndexAndCurrentPathFollowCompletion) {
    struct Case {
        std::vector<bool> completed;
        int currentIndex;
        std::vector<bool> isCurrent;
    };
    const std::vector<Case> cases = {
        {{false, false, false}, 0, {true, false, false}},
        {{true, false, true}, 1, {true, true, false}},
        {{true, true, false}, 2, {true, true, true}},
        {{true, true, true}, -1, {true, true, true}},
        {{false, true, true}, 0, {true, false, false}},
    };
    Shape& shape = Make(ThreeStrokes());
    for (const Case& c : cases) {
        for (size_t i = 0; i < 3; ++i) shape.paths[i]->completed = c.completed[i];
        EXPECT_EQ(shape.GetCurrentPathIndex(), c.currentIndex);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(shape.IsCurrentPath(shape.paths[i].TryGet()), c.isCurrent[i]) << "path " << i;
    }
    // A stroke of another shape is not held up by this one's order.
    Shape& other = Make(ThreeStrokes(), "B");
    EXPECT_TRUE(shape.IsCurrentPath(other.paths[2].TryGet()));
    EXPECT_FALSE(shape.IsCurrentPath(nullptr));
}

TEST_F(ShapeTest, TitleAndHandNames) {
    struct Case {
        std::string shapeName, pathName, title, handName;
    };
    // The title ends at the first dash, so "B-x-y" gives "B" and "-lead" gives an empty title.
    // Each "Path" in the stroke name is then replaced by that title: "PathPath-3-4" becomes
    // "BB-3-4", and with the empty title "Path-1-2" becomes "-1-2".
    const std::vector<Case> cases = {
        {"A-letter", "Path-1-2", "A", "A-1-2"},
        {"B", "Path-0-1", "B", "B-0-1"},
        {"B-x-y", "PathPath-3-4", "B", "BB-3-4"},
        {"-lead", "Path-1-2", "", "-1-2"},
    };
    for (const Case& c : cases) {
        Stroke s = ThreeStrokes()[0];
        s.name = c.pathName;
        Shape& shape = Make({s}, c.shapeName);
        EXPECT_EQ(shape.GetTitle(), c.title) << c.shapeName;
        EXPECT_EQ(shape.HandName(*shape.paths[0]), c.handName) << c.shapeName;
    }
}

// Marking happens in the first step, but the hand's triggers come later: they are still unset
// after that step and set by 0.24.
TEST_F(ShapeTest, FirstRunMarksTheFirstStrokeAndStartsTheHandLater) {
    Shape& shape = Make(ThreeStrokes());
    Step();
    Path& first = *shape.paths[0];
    Path& second = *shape.paths[1];
    EXPECT_TRUE(StartOn(first));
    EXPECT_FALSE(StartOn(second));
    EXPECT_TRUE(Selected(first, 0));
    EXPECT_FALSE(Selected(second, 1));
    EXPECT_FLOAT_EQ(BadgeAlpha(first, 1), 1);
    EXPECT_FLOAT_EQ(BadgeAlpha(second, 0), 0.3f);
    EXPECT_FLOAT_EQ(LabelAlpha(first, 1), 1);
    EXPECT_FLOAT_EQ(LabelAlpha(second, 0), 0.3f);
    // Marked in its turn, the next stroke's number is bright again.
    shape.ShowPathNumbers(1);
    EXPECT_FLOAT_EQ(LabelAlpha(second, 0), 1);
    EXPECT_FLOAT_EQ(LabelAlpha(first, 0), 0.3f);
    // Puts the marking back on stroke 0, the one whose hand trigger is expected below.
    shape.ShowPathNumbers(0);
    auto* animator = shape.gameObject().GetComponent<engine::Animator>();
    EXPECT_FALSE(animator->IsTriggerSet("A-shape"));
    StepUntil(0.24);
    EXPECT_TRUE(animator->IsTriggerSet("A-shape"));
    EXPECT_TRUE(animator->IsTriggerSet("A-0-1"));
    EXPECT_FALSE(animator->IsTriggerSet("A-1-2"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ShapeTest, EmptyShapeSchedulesNoHandAndMarksNothing) {
    Shape& shape = Make(ThreeStrokes());
    Path& first = *shape.paths[0];
    // The list has to be emptied before the first step, because that step is what marks a stroke
    // and schedules the hand.
    shape.paths.clear();
    Step();
    EXPECT_FALSE(shape.IsInvoking("EnableTracingHand"));
    EXPECT_TRUE(StartOn(first));  // as the template left it
    EXPECT_FALSE(Selected(first, 0));
}

TEST_F(ShapeTest, GuidingHandFollowsTheCurrentStroke) {
    Shape& shape = Make(ThreeStrokes());
    auto* animator = shape.gameObject().GetComponent<engine::Animator>();
    // Setting the flag directly moves the current index to 1 without any tracing, so the hand must
    // pick "A-1-2". Disabling it then clears that trigger and leaves the one named after the shape
    // set.
    shape.paths[0]->completed = true;
    shape.EnableTracingHand();
    EXPECT_TRUE(animator->IsTriggerSet("A-1-2"));
    EXPECT_FALSE(animator->IsTriggerSet("A-0-1"));
    shape.DisableTracingHand();
    EXPECT_FALSE(animator->IsTriggerSet("A-1-2"));
    EXPECT_TRUE(animator->IsTriggerSet("A-shape"));
    // All traced: no hand at all.
    for (auto& p : shape.paths) p->completed = true;
    // The calls above left entries in the history. Clearing them lets the empty check prove that
    // neither call touches the animator once the current index is -1.
    animator->ClearHistory();
    shape.EnableTracingHand();
    shape.DisableTracingHand();
    EXPECT_TRUE(animator->History().empty());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ShapeTest, PathWithoutBadgesKeepsItsStartCollider) {
    std::vector<Stroke> strokes = ThreeStrokes();
    // Zero badges still builds the "Numbers" object, only without children, so this is not the
    // incomplete template tested further down. With no badge to mark, SetNumbersStatus leaves the
    // start collider as it was, in both directions.
    strokes[1].badges = 0;
    Shape& shape = Make(strokes);
    Path& bare = *shape.paths[1];
    bare.SetNumbersStatus(false);
    EXPECT_TRUE(StartOn(bare));
    bare.DisableStartCollider();
    bare.SetNumbersStatus(true);
    EXPECT_FALSE(StartOn(bare));
}

// Both animations must take the same number of steps and land exactly on their bound, hence the
// exact comparison of the final amount. The step made when the coroutine starts is counted by
// hand, and the other 50 show up as frames in which the amount changed. A frame that only ends the
// coroutine adds nothing.
TEST_F(ShapeTest, AutoFillAndReleaseTakeFiftyOneSteps) {
    struct Case {
        const char* name;
        float from;
        bool fill;
        float bound;
    };
    for (const Case& c : {Case{"auto-fill", 0, true, 1}, Case{"release", 1, false, 0}}) {
        Shape& shape = Make(ThreeStrokes());
        Path& path = *shape.paths[0];
        engine::Image& image = *path.FillImage();
        image.SetFillAmount(c.from);
        if (c.fill)
            path.AutoFill();
        else
            path.Reset();
        int steps = 1;  // the first step runs when the coroutine starts
        float last = image.FillAmount();
        // The cap of 100 frames ends the loop even if the coroutine never finishes; the check on
        // running coroutines then fails instead of the test hanging.
        for (int frame = 0; frame < 100 && path.RunningCoroutines() > 0; ++frame) {
            Step();
            if (image.FillAmount() != last) ++steps;
            last = image.FillAmount();
        }
        EXPECT_EQ(path.RunningCoroutines(), 0) << c.name;
        EXPECT_EQ(steps, 51) << c.name;
        EXPECT_EQ(image.FillAmount(), c.bound) << c.name;
    }
}

// Badge 0 is checked after hiding and badge 1 after the reset, so the visibility has to reach more
// than one badge. Reset clears the completed flag at once, without a step in between.
TEST_F(ShapeTest, ResetShowsBadgesAndClearsCompletion) {
    Shape& shape = Make(ThreeStrokes());
    Path& path = *shape.paths[0];
    path.completed = true;
    path.SetNumbersVisibility(false);
    EXPECT_FALSE(path.gameObject().FindChild("Numbers")->Child(0)->activeSelf());
    path.Reset();
    EXPECT_FALSE(path.completed);
    EXPECT_TRUE(path.gameObject().FindChild("Numbers")->Child(1)->activeSelf());
}

TEST_F(ShapeTest, IncompleteTemplateIsReportedOncePerPathAndSkipped) {
    std::vector<Stroke> strokes = ThreeStrokes();
    // The two strokes lack different parts: the first has badges but no start collider, the second
    // a start collider but no badges. Stroke 2 is whole and must stay out of the log.
    strokes[0].hasStart = false;
    strokes[1].hasNumbers = false;
    Shape& shape = Make(strokes);
    Step();  // first run marks the first stroke
    // Its badges are marked even though its start collider is missing.
    EXPECT_TRUE(Selected(*shape.paths[0], 0));
    // These calls run into the missing parts again, after the first step already did so for stroke
    // 0. The counts below must still be one for each path, two errors in total.
    shape.ShowPathNumbers(1);
    shape.paths[1]->SetNumbersVisibility(false);
    shape.paths[0]->EnableStartCollider();
    EXPECT_EQ(LogCount("A-shape/Paths/Path-0-1"), 1);
    EXPECT_EQ(LogCount("A-shape/Paths/Path-1-2"), 1);
    EXPECT_EQ(LogCount("Path-2-3"), 0);
    EXPECT_FALSE(Selected(*shape.paths[0], 0));
    EXPECT_FALSE(StartOn(*shape.paths[2]));
    EXPECT_EQ(ErrorCount(), 2);
}

}  // namespace
}  // namespace tracing_test
