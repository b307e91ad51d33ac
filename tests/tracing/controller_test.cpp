// The tracing controller driven through the pointer: starting strokes, the
// three fills, giving up, completion, praise and chaining into the next stroke.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/ui/sprite_renderer.h"
#include "tests/tracing/tracing_scene.h"
#include "tracing/audio_sources.h"

namespace tracing_test {
namespace {

// Drives the tracing controller as a player would: each helper queues a pointer action and runs a
// frame, after which the tests read the current stroke, the fills, the sounds and the stored
// results. Open() builds a catalogue of shape templates and the controller, lets a test adjust it,
// and runs the first frames; it has to come before any press. The strokes used are a ring traced
// by angle, a straight bar traced by distance and a dot that fills by itself. Later parts cover
// the direction arrows and the accuracy, which is measured over the finger's path and not the
// fill.
constexpr engine::Vec2 kRadialCentre{-2, 0};
const engine::Vec2 kLinearStart{1, 1};
// Lies 0.1 below the bar's end at y -1, within the 0.2 by which the bar's body reaches beyond it.
// A finger here finishes the bar and is on the dot's start at the same time.
const engine::Vec2 kPointStart{1, -1.1f};

// The point at the given angle of a clockwise sweep from straight below the radial stroke's centre.
engine::Vec2 OnCircle(float degrees, float radius = 1) {
    // Degrees to radians. With radius 1, 0 degrees gives (-2, -1) below the centre, 90 gives (-3,
    // 0) on its left and 180 gives (-2, 1) at the top.
    const float r = degrees * 0.017453292f;
    return {kRadialCentre.x - radius * std::sin(r), kRadialCentre.y - radius * std::cos(r)};
}

class ControllerTest : public TracingScene {
  protected:
    // The scene with a catalogue of the given templates; the first shape is on screen.
    void Open(std::vector<std::vector<Stroke>> shapesStrokes = {ThreeStrokes()},
              const std::function<void(GameManager&)>& configure = {}) {
        // Templates are named in order, A-shape, B-shape and so on, so a test can tell from the
        // live shape's name which index was chosen.
        std::vector<engine::GameObject*> templates;
        for (size_t i = 0; i < shapesStrokes.size(); ++i)
            templates.push_back(
                &BuildShapeTemplate(std::string(1, char('A' + i)) + "-shape", shapesStrokes[i]));
        RegisterCatalogue(templates);
        GameManager& gm = BuildController();
        // Runs before the first frame, so a test can take away or change a field before the
        // controller starts to work with it.
        if (configure) configure(gm);
        Step(2);
    }
    // One frame with the pointer going down at p.
    void Press(engine::Vec2 p) {
        PressAt(p);
        Step();
    }
    // The pointer's new place counts only once a frame has run, so each Move is one sample of the
    // finger's path. A long move is a jump with nothing in between.
    void Move(engine::Vec2 p) {
        MoveTo(p);
        Step();
    }
    // Looks at the renderer and not at the object, which stays active and keeps following the
    // pointer.
    bool HandShown() const { return hand->GetComponent<engine::SpriteRenderer>()->enabled; }
    // The guiding hand over the given stroke was stopped since the history was cleared.
    bool GuideStopped(int stroke) const {
        // Earlier resets of the same trigger would match as well, so the history has to be cleared
        // before the action being tested.
        const std::string name = LiveShape().HandName(PathAt(stroke));
        for (const auto& e : ShapeAnimator().History())
            if (e.kind == engine::AnimatorHistoryEntry::Kind::ResetTrigger && e.name == name)
                return true;
        return false;
    }
    // Marks the first n strokes as traced, the next one as the one to trace.
    void Traced(int n) {
        // Setting the flag directly leaves out the tracing, its sounds and its stored result.
        // ShowPathNumbers(n) must follow, because it makes stroke n the one to trace: Traced(1)
        // lets a test begin with the bar.
        for (int i = 0; i < n; ++i) PathAt(i).completed = true;
        LiveShape().ShowPathNumbers(n);
    }
};

// One press that must not start a stroke. prepare changes the live shape first, so that a row can
// take away the simpler reasons for a refusal.
struct RefusedPress {
    const char* name;
    std::function<void(Shape&)> prepare;  // on the live shape
    engine::Vec2 press;
};

class RefusedPressTest : public ControllerTest,
                         public ::testing::WithParamInterface<RefusedPress> {};

TEST_P(RefusedPressTest, MakesNothingCurrentButShowsTheHandAndStopsTheGuide) {
    Open();
    // The guide has to be running first, or the later check that the press stopped it would prove
    // nothing.
    StepUntil(world.time().time + 0.3);  // the guiding hand is on
    ASSERT_TRUE(ShapeAnimator().IsTriggerSet("A-0-1"));
    GetParam().prepare(LiveShape());
    ShapeAnimator().ClearHistory();
    Press(GetParam().press);
    EXPECT_TRUE(controller->path.IsEmpty());
    EXPECT_TRUE(controller->pathFillImage.IsEmpty());
    EXPECT_TRUE(HandShown());
    // The index is asked of the shape and not fixed at 0, because one row marks the first stroke
    // as traced.
    EXPECT_TRUE(GuideStopped(LiveShape().GetCurrentPathIndex()));
    EXPECT_EQ(ErrorCount(), 0);
}

// The first two rows switch on a start collider, so the refusal has to come from the stroke's
// order or its completed flag, not from a press that hits no start. The third presses the ring a
// quarter of the way round, away from its start.
INSTANTIATE_TEST_SUITE_P(
    Starts, RefusedPressTest,
    ::testing::Values(RefusedPress{"SecondStrokeWhileFirstUntraced",
                                   [](Shape& s) { s.paths[1]->EnableStartCollider(); },
                                   kLinearStart},
                      RefusedPress{"StrokeAlreadyTraced",
                                   [](Shape& s) {
                                       s.paths[0]->completed = true;
                                       s.paths[0]->EnableStartCollider();
                                   },
                                   OnCircle(0)},
                      // A body collider shows the hand but never starts a stroke.
                      RefusedPress{"BodyOfTheFirstStroke", [](Shape&) {}, OnCircle(90)}),
    [](const ::testing::TestParamInfo<RefusedPress>& info) { return info.param.name; });

TEST_F(ControllerTest, RadialFillFromBelowThroughTheLeftToTheTop) {
    Open();
    Press(OnCircle(0));
    ASSERT_EQ(controller->path.TryGet(), &PathAt(0));
    // The stroke takes the pencil's colour at the press, before anything is filled.
    EXPECT_EQ(FillOf(0).color, pencil->value);
    struct Frame {
        float degrees, fill, limit;
    };
    // The fill is the angle over 360, so 45 degrees gives 0.125. The limit is how far the finger
    // may get next; it moves up as tracing goes on and in these rows stays at least 90 degrees
    // ahead.
    for (const Frame& f :
         {Frame{0, 0, 90}, Frame{45, 0.125f, 180}, Frame{90, 0.25f, 270}, Frame{180, 0.5f, 360}}) {
        Move(OnCircle(f.degrees));
        EXPECT_NEAR(FillOf(0).FillAmount(), f.fill, 1e-4) << f.degrees;
        EXPECT_NEAR(controller->fillAmount, f.fill, 1e-4) << f.degrees;
        EXPECT_EQ(controller->targetQuarter, f.limit) << f.degrees;
    }
    EXPECT_FALSE(PathAt(0).completed);
    EXPECT_TRUE(OneShots().empty());
}

// From 90 degrees to 350 is a step back over the start, not progress, and 350 lies beyond the
// limit reached so far. The image is emptied, but the controller keeps its last amount of 0.25 and
// skips the completion check, and the stroke stays current.
TEST_F(ControllerTest, BackwardJumpShowsNothingAndChecksNothing) {
    Open();
    Press(OnCircle(0));
    Move(OnCircle(90));
    PathAt(0).completeOffset = 0.2f;  // the last amount would complete it if checked
    Move(OnCircle(350));
    EXPECT_EQ(FillOf(0).FillAmount(), 0);
    EXPECT_NEAR(controller->fillAmount, 0.25f, 1e-4);
    EXPECT_FALSE(PathAt(0).completed);
    EXPECT_EQ(controller->path.TryGet(), &PathAt(0));
    EXPECT_TRUE(OneShots().empty());
}

TEST_F(ControllerTest, RadialStrokeCompletesAtThreeHundredSixDegrees) {
    Open();
    Press(OnCircle(0));
    // The steps are needed: the limit moves up only with the finger, so a jump straight to 305
    // would be thrown out as a step back.
    for (float d : {90.f, 180.f, 270.f, 305.f}) Move(OnCircle(d));
    EXPECT_FALSE(PathAt(0).completed);
    // Completion comes at a fill of 0.85, which is 306 degrees: 305 / 360 = 0.847 is short of it
    // and 307 / 360 = 0.853 is over.
    Move(OnCircle(307));
    EXPECT_TRUE(PathAt(0).completed);
    EXPECT_TRUE(controller->path.IsEmpty());
    // A completed stroke plays two sounds in this order, the confirmation and then the praise.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"correct", "perf"}));
    // The stroke fills itself the rest of the way, hides its badges and marks the next.
    Step(10);
    EXPECT_EQ(FillOf(0).FillAmount(), 1);
    EXPECT_FALSE(PathAt(0).gameObject().FindChild("Numbers")->Child(0)->activeSelf());
    // The start collider moves on with the marking, so the finished stroke can't be started again
    // and the next one can.
    EXPECT_TRUE(StartOf(1).enabled);
    EXPECT_FALSE(StartOf(0).enabled);
}

struct LinearTrace {
    const char* name;
    bool flip;
    engine::Vec2 start;
    std::vector<std::pair<engine::Vec2, float>> moves;  // pointer, fill after it
};

class LinearTraceTest : public ControllerTest, public ::testing::WithParamInterface<LinearTrace> {};

// Only the distance along the bar counts, over its length of 2. From the start at y 1, a pointer
// at (1.25, 0.5) has gone 0.5, so the fill is 0.25 whatever the sideways offset. A pointer behind
// the start gives 0, not a negative fill. The flipped bar measures upwards from y -1 in the same
// way.
TEST_P(LinearTraceTest, FillFollowsTheDistanceFromTheStart) {
    std::vector<Stroke> strokes = ThreeStrokes();
    strokes[1].flip = GetParam().flip;
    strokes[1].start = GetParam().start;
    Open({strokes});
    // The bar is the second stroke and would refuse the press while the first is untraced.
    Traced(1);
    Press(GetParam().start);
    ASSERT_EQ(controller->path.TryGet(), &PathAt(1));
    for (const auto& [pointer, fill] : GetParam().moves) {
        Move(pointer);
        EXPECT_NEAR(FillOf(1).FillAmount(), fill, 1e-4) << pointer.x << ", " << pointer.y;
    }
    EXPECT_FALSE(PathAt(1).completed);
    EXPECT_EQ(ErrorCount(), 0);
}

// The stroke is 2 high, from y 1 down to y -1; its body reaches 0.2 beyond.
INSTANTIATE_TEST_SUITE_P(
    Strokes, LinearTraceTest,
    ::testing::Values(LinearTrace{"TopToBottom",
                                  false,
                                  {1, 1},
                                  {{{1, 1.15f}, 0}, {{1, 0}, 0.5f}, {{1.25f, 0.5f}, 0.25f}}},
                      LinearTrace{"FlippedBottomToTop",
                                  true,
                                  {1, -1},
                                  {{{1, -1.15f}, 0}, {{1, 0}, 0.5f}, {{0.8f, -0.5f}, 0.25f}}}),
    [](const ::testing::TestParamInfo<LinearTrace>& info) { return info.param.name; });

TEST_F(ControllerTest, LinearStrokeOfNoLengthStaysEmptyAndIsReportedOnce) {
    std::vector<Stroke> strokes = ThreeStrokes();
    // With a height of 0 there is no length to divide the distance by.
    strokes[1].size = {0.5f, 0};
    Open({strokes});
    Traced(1);
    Press(kLinearStart);
    // Three moves but one report: the error must not come again every frame. It names the stroke's
    // full path in the scene, so the template can be found.
    for (float y : {0.5f, 0.f, -1.f}) Move({1, y});
    EXPECT_EQ(FillOf(1).FillAmount(), 0);
    EXPECT_EQ(controller->fillAmount, 0);
    EXPECT_FALSE(PathAt(1).completed);
    EXPECT_EQ(LogCount("A-shape/Paths/Path-1-2"), 1);
    EXPECT_EQ(ErrorCount(), 1);
}

TEST_F(ControllerTest, LiftingEmptiesTheStrokeAndBringsTheGuideBackAfterASecond) {
    Open();
    Press(OnCircle(0));
    Move(OnCircle(90));
    ShapeAnimator().ClearHistory();
    // The release is handled in the next frame, so the second is counted from that frame's time.
    const double liftedAt = world.time().time + dt;
    ReleaseAt(OnCircle(90));
    Step();
    EXPECT_TRUE(controller->path.IsEmpty());
    // The limit goes back to its first quarter; left at a higher value, it would let the next
    // attempt skip ahead.
    EXPECT_EQ(controller->targetQuarter, 90);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(PathAt(0).gameObject().FindChild("Numbers")->Child(0)->activeSelf());
    // Checks at 0.95 and 1.05 seconds lie either side of the one-second wait. The fill is already
    // running back during the wait and is empty by its end.
    StepUntil(liftedAt + 0.95);
    EXPECT_FALSE(ShapeAnimator().IsTriggerSet("A-0-1"));
    EXPECT_LT(FillOf(0).FillAmount(), 0.25f);
    StepUntil(liftedAt + 1.05);
    EXPECT_TRUE(ShapeAnimator().IsTriggerSet("A-0-1"));
    EXPECT_EQ(FillOf(0).FillAmount(), 0);
    EXPECT_TRUE(OneShots().empty());
}

TEST_F(ControllerTest, SlidingOffAllCollidersPlaysTheWrongSoundOnceAndGivesUp) {
    Open();
    Press(OnCircle(0));
    Move(OnCircle(90));
    // This point is clear of every collider in the scene. The extra frames after it show that the
    // sound is not repeated while the finger stays there.
    Move({3.5f, 2.5f});
    Step(3);
    EXPECT_EQ(OneShots(), std::vector<std::string>{"wrong"});
    EXPECT_TRUE(controller->path.IsEmpty());
    // Back over the stroke without a new press: nothing is traced.
    Move(OnCircle(45));
    // Sixty frames are enough for the fill to run back. The finger is still down and over the
    // stroke, yet tracing needs a new press at the start.
    Step(60);
    EXPECT_EQ(FillOf(0).FillAmount(), 0);
    EXPECT_TRUE(controller->path.IsEmpty());
}

TEST_F(ControllerTest, WholeShapeWithTheFingerRunningOnIntoTheLastStroke) {
    Open();
    Press(OnCircle(0));
    // Ends at 320 degrees, past the 306 needed for completion.
    for (float d : {90.f, 180.f, 270.f, 320.f}) Move(OnCircle(d));
    ASSERT_TRUE(PathAt(0).completed);
    ReleaseAt(OnCircle(320));
    Step();
    Press(kLinearStart);
    Move({1, 0});
    // The end of the bar is on the point stroke's start: tracing goes on there.
    Move(kPointStart);
    ASSERT_TRUE(PathAt(1).completed);
    // The finger was never lifted: finishing the bar makes the dot current in the same frame, with
    // the pencil's colour already on it.
    EXPECT_EQ(controller->path.TryGet(), &PathAt(2));
    EXPECT_EQ(FillOf(2).color, pencil->value);
    EXPECT_FALSE(LiveShape().completed);
    // The dot completes on the next frame without any movement, and the shape with it.
    Step();
    EXPECT_TRUE(PathAt(2).completed);
    EXPECT_TRUE(LiveShape().completed);
    EXPECT_FALSE(HandShown());
    // -1 means that no stroke is left to trace.
    EXPECT_EQ(LiveShape().GetCurrentPathIndex(), -1);
    // The last stroke has no praise of its own.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"correct", "perf", "correct", "great"}));
    // A completed shape ignores the pointer.
    Press(OnCircle(0));
    EXPECT_TRUE(controller->path.IsEmpty());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ControllerTest, PraiseRotatesOverSixSoundsAcrossStrokes) {
    Open({PointStrokes(8)});
    // A dot started by a press completes within that same frame. Seven of the eight are pressed,
    // because the last stroke would finish the shape and gets no praise.
    for (int i = 0; i < 7; ++i) Press(PathAt(i).gameObject().position().XY());
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(PathAt(i).completed) << i;
    EXPECT_EQ(OneShots(),
              (std::vector<std::string>{"correct", "perf", "correct", "great", "correct",
                                        "goodWork", "correct", "funTa", "correct", "amay",
                                        "correct", "work", "correct", "perf"}));
    // Seven praises over six sounds: the counter runs from 0 to 5, returns to 0 after the sixth
    // and stands at 1 after the seventh, which is "perf" again.
    EXPECT_EQ(controller->SoundEffect, 1);
}

TEST_F(ControllerTest, CounterAtSixOrMoreGivesNoPraise) {
    // The praises use 0 to 5, so 6 is the first value outside. The confirmation still plays and
    // the strokes complete as usual.
    Open({PointStrokes(4)}, [](GameManager& gm) { gm.SoundEffect = 6; });
    for (int i = 0; i < 3; ++i) Press(PathAt(i).gameObject().position().XY());
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"correct", "correct", "correct"}));
}

TEST_F(ControllerTest, MutedEffectsPlayNothing) {
    Open({PointStrokes(3)});
    // The source's volume is passed on to each one-shot, so at 0 no temporary object is made
    // either. Completion does not depend on sound.
    controller->effectsAudioSource->SetVolume(0);
    Press(PathAt(0).gameObject().position().XY());
    EXPECT_TRUE(PathAt(0).completed);
    EXPECT_TRUE(OneShots().empty());
    EXPECT_EQ(world.FindByName("one shot audio"), nullptr);
}

TEST_F(ControllerTest, StrokeStartedWithoutAPencilKeepsItsTemplateColour) {
    // Without a pencil there is no colour to take, so the fill keeps the template's grey; tracing
    // goes on as usual.
    Open({ThreeStrokes()}, [](GameManager& gm) { gm.currentPencil = nullptr; });
    Press(OnCircle(0));
    ASSERT_EQ(controller->path.TryGet(), &PathAt(0));
    EXPECT_EQ(FillOf(0).color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    Move(OnCircle(90));
    EXPECT_NEAR(FillOf(0).FillAmount(), 0.25f, 1e-4);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ControllerTest, NoFillWhileStoppedButTheStrokeStaysCurrent) {
    Open();
    // Stopping holds back the filling, not the choice of stroke: the press still makes the stroke
    // current and shows the hand.
    controller->DisableGameManager();
    Press(OnCircle(0));
    Move(OnCircle(90));
    EXPECT_EQ(controller->path.TryGet(), &PathAt(0));
    EXPECT_EQ(FillOf(0).FillAmount(), 0);
    EXPECT_TRUE(HandShown());
    controller->EnableGameManager();
    // The pointer is where it was, yet the fill goes straight to 0.25, since it is worked out from
    // the position and not added up from movements.
    Move(OnCircle(90));
    EXPECT_NEAR(FillOf(0).FillAmount(), 0.25f, 1e-4);
}

TEST_F(ControllerTest, HandFollowsTheMouseOnDesktopAndTheFirstTouchOnMobile) {
    Open();
    auto expectHandAt = [&](engine::Vec3 p) {
        EXPECT_NEAR(hand->position().x, p.x, 1e-5);
        EXPECT_NEAR(hand->position().y, p.y, 1e-5);
        EXPECT_EQ(hand->position().z, 0);
    };
    Move({1.5f, -2});
    expectHandAt({1.5f, -2, 0});
    // From here the mouse no longer counts, so the move to (2, 2) leaves the hand unaffected by
    // it.
    world.input().SetMobile(true);
    Move({2, 2});
    // No touch: the world point of screen position (0, 0).
    expectHandAt({-4, -3, 0});
    // A touch takes the hand over on the next frame, at the world point under the finger.
    world.input().Queue({engine::InputEventType::TouchDown, Screen({-1, 1}), engine::Key::Back, 7});
    Step();
    expectHandAt({-1, 1, 0});
}

// A selection index set before the scene starts, and the one that must be in force afterwards.
struct FirstSelection {
    const char* name;
    int shapes;  // entries in the catalogue
    int selectedBefore;
    int selectedAfter;
};

class FirstSelectionTest : public ControllerTest,
                           public ::testing::WithParamInterface<FirstSelection> {};

TEST_P(FirstSelectionTest, FirstRunKeepsAnIndexInsideTheCatalogue) {
    const FirstSelection& c = GetParam();
    // The index is static and read when the controller first runs, so it has to be set before
    // Open().
    ShapesManager::Shape::selectedShapeID = c.selectedBefore;
    Open(std::vector<std::vector<Stroke>>(static_cast<size_t>(c.shapes), ThreeStrokes()));
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, c.selectedAfter);
    EXPECT_EQ(LiveShape().gameObject().name(),
              std::string(1, char('A' + c.selectedAfter)) + "-shape");
    EXPECT_EQ(LiveShape().gameObject().parent(), shapes);
}

// With three shapes the valid indices are 0 to 2. Those are kept, 0 included, while 3 and -1 both
// fall back to 0.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, FirstSelectionTest,
    ::testing::Values(FirstSelection{"Inside", 3, 2, 2}, FirstSelection{"First", 3, 0, 0},
                      FirstSelection{"PastTheEnd", 3, 3, 0}, FirstSelection{"Negative", 3, -1, 0}),
    [](const ::testing::TestParamInfo<FirstSelection>& info) { return info.param.name; });

TEST_F(ControllerTest, LastShapeHidesNextAndShowsHomeEveryFrame) {
    // Index 1 is the last of two, so there is no next shape to go to.
    ShapesManager::Shape::selectedShapeID = 1;
    Open({ThreeStrokes(), ThreeStrokes()});
    EXPECT_FALSE(nextButton->activeSelf());
    EXPECT_TRUE(homeButton->activeSelf());
    // Both buttons are put into the wrong state by hand; a single frame must correct them, so code
    // elsewhere can't switch them for longer.
    nextButton->SetActive(true);
    homeButton->SetActive(false);
    Step();
    EXPECT_FALSE(nextButton->activeSelf());
    EXPECT_TRUE(homeButton->activeSelf());
}

TEST_F(ControllerTest, OnlyTheFirstControllerIsTheInstance) {
    Open();
    EXPECT_EQ(GameManager::instance, controller);
    engine::GameObject& second = world.CreateObject("Second");
    // Kept inactive until its hand is set, so that it wakes with that field filled in.
    second.SetActive(false);
    second.AddComponent<GameManager>().hand = hand;
    second.SetActive(true);
    EXPECT_EQ(GameManager::instance, controller);
}

TEST_F(ControllerTest, StartWithoutFillImageIsReportedAndNotTraced) {
    Open();
    engine::GameObject* fill = PathAt(0).gameObject().FindChild("Fill");
    // The fill image is looked up by its tag, so taking the tag away hides it although the object
    // is still there.
    fill->SetTag("Untagged");
    Press(OnCircle(0));
    Move(OnCircle(90));
    EXPECT_TRUE(controller->pathFillImage.IsEmpty());
    EXPECT_FALSE(PathAt(0).completed);
    // One report for the press and the move together, with the path of the stroke concerned.
    EXPECT_EQ(LogCount("A-shape/Paths/Path-0-1"), 1);
}

TEST_F(ControllerTest, WithoutAnEffectsSourceTheSoundHolderSecondSourceIsUsed) {
    Open({PointStrokes(3)}, [](GameManager& gm) {
        gm.effectsAudioSource = nullptr;
        // The volume is what identifies the source in the recording: each one-shot takes over the
        // 0.5.
        AudioSources::instance->audioSources[1]->SetVolume(0.5f);
    });
    EXPECT_EQ(controller->effectsAudioSource.TryGet(),
              AudioSources::instance->audioSources[1].TryGet());
    Press(PathAt(0).gameObject().position().XY());
    const auto plays = mixer->Plays("one shot audio");
    // Two plays, the confirmation and the praise, as with a source set directly.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

// ---- direction arrows -------------------------------------------------------

TEST_F(ControllerTest, ArrowsShowOnTheMarkedStrokeOnlyAndGoOnceItIsDone) {
    std::vector<Stroke> strokes = ThreeStrokes();
    for (Stroke& s : strokes) s.arrows = 2;
    Open({strokes});
    auto shown = [&] {
        std::vector<bool> v;
        for (int i = 0; i < 3; ++i)
            v.push_back(PathAt(i).gameObject().FindChild("Arrows")->activeInHierarchy());
        return v;
    };
    using Shown = std::vector<bool>;
    EXPECT_EQ(shown(), (Shown{true, false, false}));
    // Given up halfway, the stroke is still the one to trace.
    Press(OnCircle(0));
    Move(OnCircle(90));
    ReleaseAt(OnCircle(90));
    Step();
    // Giving up changes nothing here, since the arrows follow the stroke to trace and not the one
    // being traced.
    EXPECT_EQ(shown(), (Shown{true, false, false}));

    Press(OnCircle(0));
    for (float d : {90.f, 180.f, 270.f, 320.f}) Move(OnCircle(d));
    ASSERT_TRUE(PathAt(0).completed);
    // The arrows move on in the frame that completes the stroke, while the finger is still down.
    EXPECT_EQ(shown(), (Shown{false, true, false}));
    ReleaseAt(OnCircle(320));
    Step();
    Press(kLinearStart);
    Move({1, 0});
    Move(kPointStart);  // runs on into the dot
    ASSERT_TRUE(PathAt(1).completed);
    EXPECT_EQ(shown(), (Shown{false, false, true}));
    Step();
    ASSERT_TRUE(LiveShape().completed);
    EXPECT_EQ(shown(), (Shown{false, false, false}));

    // Resetting marks the first stroke again at once; no frame runs before the check.
    controller->ResetShape();
    EXPECT_EQ(shown(), (Shown{true, false, false}));
    EXPECT_EQ(ErrorCount(), 0);
}

// ---- accuracy ---------------------------------------------------------------

struct Touch {
    enum Kind { kPress, kMove, kRelease } kind;
    engine::Vec2 at;
};

struct AccuracyCase {
    const char* name;
    std::vector<Touch> touches;
    int percent;
};

class AccuracyTest : public ControllerTest, public ::testing::WithParamInterface<AccuracyCase> {
  protected:
    // One straight stroke from (1, 1) down to (1, -1), its band 0.3 either
    // side; beside it, a collider of something else, over which the stroke
    // stays current though the finger is outside its band.
    void OpenBar() {
        // With a single stroke, completing it completes the shape, which is when the accuracy is
        // stored.
        Open({{ThreeStrokes()[1]}});
        engine::GameObject& other = world.CreateObject("Neighbour");
        other.SetLocalPosition({2, 0, 0});
        // Centred on x 2, it covers x 1.3 to 2.7 and y -1.2 to 1.2. It begins where the band ends,
        // at 1 + 0.3, so the finger leaves the band without sliding off all colliders.
        other.AddComponent<engine::Collider2D>().size = {1.4f, 2.4f};
    }
    void Run(const std::vector<Touch>& touches) {
        // Each touch takes exactly one frame. Press and Move run their own, so only the release
        // needs a Step here.
        for (const Touch& t : touches) switch (t.kind) {
                case Touch::kPress:
                    Press(t.at);
                    break;
                case Touch::kMove:
                    Move(t.at);
                    break;
                case Touch::kRelease:
                    ReleaseAt(t.at);
                    Step();
                    break;
            }
    }
};

// The fill ignores sideways distance, so a trace can complete far outside the band, and only the
// accuracy tells the difference. The default of -1 is no possible percentage and would show that
// nothing was stored.
TEST_P(AccuracyTest, IsTheShareOfTheTracedPathInsideTheBandAndIsStored) {
    OpenBar();
    Run(GetParam().touches);
    ASSERT_TRUE(LiveShape().completed);
    EXPECT_EQ(controller->traceAccuracy().Percent(), GetParam().percent);
    EXPECT_EQ(world.prefs().GetInt("Numbers-Shape-0-Accuracy", -1), GetParam().percent);
    // The keys of the rating stay as they were.
    EXPECT_TRUE(world.prefs().HasKey("Numbers-Shape-0-Path-1-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Traces, AccuracyTest,
    ::testing::Values(
        AccuracyCase{"AlongTheStroke",
                     {{Touch::kPress, {1, 1}}, {Touch::kMove, {1, 0}}, {Touch::kMove, {1, -1}}},
                     100},
        // 1 inside, 1 crossing out (half counts), 1 outside: 1.5 of 3.
        AccuracyCase{"HalfBesideIt",
                     {{Touch::kPress, {1, 1}},
                      {Touch::kMove, {1, 0}},
                      {Touch::kMove, {2, 0}},
                      {Touch::kMove, {2, -1}}},
                     50},
        // The move that slid off every collider counts (half, it left from
        // inside); the second try all inside: (2.9155 / 2 + 2) / (2.9155 + 2).
        AccuracyCase{"SlidOffThenTracedAgain",
                     {{Touch::kPress, {1, 1}},
                      {Touch::kMove, {3.5f, 2.5f}},
                      {Touch::kRelease, {3.5f, 2.5f}},
                      {Touch::kPress, {1, 1}},
                      {Touch::kMove, {1, 0}},
                      {Touch::kMove, {1, -1}}},
                     70}),
    [](const ::testing::TestParamInfo<AccuracyCase>& info) { return info.param.name; });

TEST_F(AccuracyTest, TracingTheShapeAgainMeasuresAfresh) {
    OpenBar();
    // One unit leaves the band and counts half, then two run outside: 0.5 of 3, about 17 percent.
    Run({{Touch::kPress, {1, 1}}, {Touch::kMove, {2, 1}}, {Touch::kMove, {2, -1}}});
    ASSERT_TRUE(LiveShape().completed);
    ASSERT_LT(controller->traceAccuracy().Percent(), 50);
    controller->ResetShape();
    // The reset clears the measured path at once; without that, the second trace would be averaged
    // with the poor first one.
    EXPECT_EQ(controller->traceAccuracy().totalLength(), 0);
    Step(60);  // the strokes run back to empty
    Run({{Touch::kPress, {1, 1}}, {Touch::kMove, {1, -1}}});
    ASSERT_TRUE(LiveShape().completed);
    // The 100 replaces the lower value stored by the first trace.
    EXPECT_EQ(world.prefs().GetInt("Numbers-Shape-0-Accuracy", -1), 100);
}

TEST(TraceAccuracy, CountsEachMoveByHowManyOfItsEndsAreInside) {
    TraceAccuracy a;
    EXPECT_EQ(a.Percent(), 100);  // nothing traced: never left the band
    a.Add({5, 5}, false);         // no run open: ignored
    EXPECT_EQ(a.totalLength(), 0);
    // Opens a run at this point and adds no length itself; lengths come from the moves that
    // follow.
    a.Begin({0, 0}, true);
    a.Add({3, 4}, true);   // 5 inside
    a.Add({3, 8}, false);  // 4, half inside
    a.Add({3, 9}, false);  // 1 outside
    EXPECT_FLOAT_EQ(a.totalLength(), 10);
    // The full 5, half of 4 and nothing of the last 1 make 7 of 10.
    EXPECT_FLOAT_EQ(a.insideLength(), 7);
    EXPECT_EQ(a.Percent(), 70);
    // Closes the run, so points are ignored again until the next Begin.
    a.End();
    a.Add({100, 100}, true);  // the jump to a new stroke is no traced path
    EXPECT_FLOAT_EQ(a.totalLength(), 10);
    a.Clear();
    EXPECT_EQ(a.Percent(), 100);
    EXPECT_EQ(AccuracyText(92), "92%");
}

}  // namespace
}  // namespace tracing_test
