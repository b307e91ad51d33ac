// Putting the selected shape on screen: the copy of its template, the texts,
// the spoken name, the panels it hides, and the failures that leave no shape.
#include <gtest/gtest.h>

#include "album/dialog.h"
#include "album/timer.h"
#include "album/win_dialog.h"
#include "tests/completion/completion_screen.h"

namespace completion_test {
namespace {

// These tests start the screen, call CreateShape, Spell or ResetShape on the controller, and read
// the outcome from the scene objects. Tests that need an ordinary start call Open; those that
// change a controller field before the first shape appears call Build, set the field, then Step
// themselves. The failure tests open a good shape first and break one thing afterwards, so an
// empty screen also proves that the old copy was removed. ErrorCount at the end tells silent
// refusals from logged ones.
class CreateShapeTest : public CompletionScreen {};

TEST_F(CreateShapeTest, CopiesTheTemplateUnderTheShapeParent) {
    Open();
    Shape* shape = LiveShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(controller->shape.TryGet(), shape);
    const engine::GameObject& made = shape->gameObject();
    // The template must stay untouched as the source of later copies, so the live shape has to be
    // another object.
    EXPECT_NE(&made, templates[0]);
    EXPECT_EQ(made.parent(), shapes);
    EXPECT_EQ(made.name(), "A-letter");
    // Scale and position are compared as local values, so placing the copy under its new parent
    // must not alter them.
    EXPECT_EQ(made.localScale(), templates[0]->localScale());
    EXPECT_EQ(made.localPosition(), templates[0]->localPosition());
    // The order text counts from one: index 0 of three entries reads 1/3.
    EXPECT_EQ(shapeOrder->text, "1/3");
    EXPECT_TRUE(controller->isRunning);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(CreateShapeTest, HidesThePanelsOfTheShapeBefore) {
    Open();
    TraceRemaining();
    // Shown by hand so that the check below that it is hidden proves something.
    resetDialog->Show();
    ASSERT_TRUE(tavoPanel->activeSelf());
    ASSERT_TRUE(winDialog->visible);
    StepUntil(world.time().time + 0.5);

    controller->CreateShape();
    EXPECT_FALSE(resetDialog->visible);
    EXPECT_TRUE(Flag(*resetDialogAnimator, "Off"));
    EXPECT_FALSE(winDialog->visible);
    EXPECT_FALSE(Flag(*winDialogAnimator, "Running"));
    EXPECT_FALSE(tavoPanel->activeSelf());
    EXPECT_FALSE(winEffect->activeSelf());
    EXPECT_FALSE(Flag(*nextButton, "Select"));
    EXPECT_FALSE(Flag(*overlay, "Running"));
    // Read before the next frame, so CreateShape itself must have restarted the timer and zeroed
    // its counter.
    EXPECT_TRUE(timer->isRunning);
    EXPECT_EQ(timer->timeCounter, 0);
    // The old copy leaves its parent only when the frame ends, so the children are counted after a
    // step.
    Step();
    EXPECT_FALSE(LiveShape()->completed);
    EXPECT_EQ(shapes->ChildCount(), 1) << "the completed copy is gone";
}

TEST_F(CreateShapeTest, ADialogThatCannotHideDoesNotStopTheShape) {
    Open();
    resetDialog->animator = nullptr;  // as if the dialog had not looked it up yet
    controller->CreateShape();
    Step();
    EXPECT_NE(LiveShape(), nullptr);
    // The failed Hide costs one log line naming the dialog and the method; the steps after it
    // still run.
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_EQ(LogCount("ResetConfirmDialog in Hide"), 1);
}

TEST_F(CreateShapeTest, ABareScreenWithoutPanelsCreatesAndCompletes) {
    Build();
    // These four references are optional. They are cleared between Build and the first frames, so
    // even the first shape is created without them.
    controller->timer = nullptr;
    controller->winDialog = nullptr;
    controller->Tavo_winDialog = nullptr;
    controller->writeText = nullptr;
    Step(2);
    ASSERT_NE(LiveShape(), nullptr);
    TraceRemaining();
    EXPECT_TRUE(LiveShape()->completed);
    EXPECT_TRUE(winEffect->activeSelf());
    controller->ResetShape();
    EXPECT_FALSE(LiveShape()->completed);
    EXPECT_EQ(ErrorCount(), 0);
}

// A label and a template name, with the two texts they must produce.
struct Texts {
    const char* name;
    std::string label;
    std::string templateName;
    std::string instruction;
    std::string question;
};

class TextsTest : public CompletionScreen, public ::testing::WithParamInterface<Texts> {};

TEST_P(TextsTest, InstructionAndResetQuestionNameTheShape) {
    const Texts& c = GetParam();
    Build({{c.templateName, {"Path-0-1"}, "say"}, {"Z-letter", {"Path-0-1"}, "say-Z"}});
    // Set before the first frames, because the texts are written while the shape is being created.
    controller->shapeLabel = c.label;
    Step(2);
    EXPECT_EQ(writeText->text, c.instruction);
    EXPECT_EQ(resetMessage->text, c.question);
    // The Title object has a text of its own, which must not be overwritten in place of the
    // message.
    EXPECT_EQ(world.FindByName("Title")->GetComponent<engine::Text>()->text, "not the message");
}

// The shape's name is the part of the template name before the first hyphen, or the whole name if
// there is none: 7-number-big gives 7. The instruction puts the label in lower case and the
// question keeps it as given, so BIG Letter with Q-x gives "big letter 'Q'" but "Reset BIG Letter
// Q ?".
INSTANTIATE_TEST_SUITE_P(
    Labels, TextsTest,
    ::testing::Values(
        Texts{"Letter", "Letter", "A-letter", "Write the letter 'A'", "Reset Letter A ?"},
        Texts{"Number", "Number", "7-number-big", "Write the number '7'", "Reset Number 7 ?"},
        Texts{"NameWithoutHyphen", "Shape", "Star", "Write the shape 'Star'", "Reset Shape Star ?"},
        Texts{"MixedCaseLabel", "BIG Letter", "Q-x", "Write the big letter 'Q'",
              "Reset BIG Letter Q ?"}),
    [](const ::testing::TestParamInfo<Texts>& info) { return info.param.name; });

struct Speech {
    const char* name;
    std::string clip;
    std::vector<std::string> spoken;
};

class SpeechTest : public CompletionScreen, public ::testing::WithParamInterface<Speech> {};

TEST_P(SpeechTest, TheEntrysClipIsSpokenOnTheSecondSourceOrNothing) {
    Open({{"A-letter", {"Path-0-1"}, GetParam().clip}, {"B-letter", {"Path-0-1"}, "say-B"}});
    ASSERT_NE(LiveShape(), nullptr);
    EXPECT_EQ(Spoken(), GetParam().spoken);
    // The speech button says it again.
    mixer->Clear();
    controller->Spell();
    EXPECT_EQ(Spoken(), GetParam().spoken);
    // The name must not go out as a one-shot, the route the sound effects take.
    EXPECT_TRUE(OneShots().empty());
    EXPECT_EQ(writeText->text, "Write the letter 'A'") << "the rest of the set-up still runs";
    EXPECT_EQ(ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Clips, SpeechTest,
                         ::testing::Values(Speech{"WithClip", "say-A", {"say-A"}},
                                           Speech{"WithoutClip", "", {}}),
                         [](const ::testing::TestParamInfo<Speech>& info) {
                             return info.param.name;
                         });

TEST_F(CreateShapeTest, SpeakingAgainStopsTheNameBeingSpoken) {
    Open();
    mixer->Clear();
    controller->Spell();
    const auto& events = mixer->Events();
    // The first two events are compared in order: the stop must precede the start, or the name
    // would be heard twice at once. Later events are left open.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, engine::AudioEventKind::Stop);
    EXPECT_EQ(events[1].kind, engine::AudioEventKind::Start);
    EXPECT_EQ(events[1].clip, "say-A");
}

// The ways creation can fail. The two entry faults are built into the catalogue before the screen
// opens; the others are applied to a running screen.
enum class Fault {
    IndexBeyondCatalogue,
    NegativeIndex,
    NoCatalogue,
    EntryWithoutTemplate,
    TemplateWithoutShapeScript,
    NoShapeParent,
    NoShapeOrder
};

struct Failure {
    const char* name;
    Fault fault;
};

class FailureTest : public CompletionScreen, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailureTest, LeavesTheScreenWithoutAShape) {
    std::vector<Entry> entries = ThreeLetters();
    // Entry 1 is the faulty one, so the screen can still open on entry 0 and have a shape to lose.
    if (GetParam().fault == Fault::EntryWithoutTemplate) entries[1].hasTemplate = false;
    if (GetParam().fault == Fault::TemplateWithoutShapeScript) entries[1].hasShapeScript = false;
    Open(entries);
    ASSERT_NE(LiveShape(), nullptr);
    switch (GetParam().fault) {
        case Fault::IndexBeyondCatalogue:
            // With three entries the valid indexes are 0 to 2, so 3 is the first one beyond.
            ShapesManager::Shape::selectedShapeID = 3;
            break;
        case Fault::NegativeIndex:
            ShapesManager::Shape::selectedShapeID = -1;
            break;
        case Fault::NoCatalogue:
            ShapesManager::instance.Reset();
            break;
        case Fault::EntryWithoutTemplate:
        case Fault::TemplateWithoutShapeScript:
            ShapesManager::Shape::selectedShapeID = 1;
            break;
        case Fault::NoShapeParent:
            // Only the controller's reference is cleared. The parent object still exists, so its
            // children can be counted below.
            controller->shapeParent = nullptr;
            break;
        case Fault::NoShapeOrder:
            controller->shapeOrder = nullptr;
            break;
    }
    // With the sounds cleared and the text marked, a set-up that ran partway before failing would
    // show as a spoken clip or a changed text.
    mixer->Clear();
    writeText->text = "before";

    controller->CreateShape();
    Step();
    EXPECT_EQ(LiveShape(), nullptr);
    // The controller drops its own reference too, rather than keeping one to the removed shape.
    EXPECT_TRUE(controller->shape.IsEmpty());
    EXPECT_EQ(shapes->ChildCount(), 0);
    // A template without the shape script could be copied before the script is missed; such a copy
    // must not remain.
    EXPECT_EQ(world.FindByName("B-letter"), nullptr) << "no stray copy anywhere";
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(writeText->text, "before");
    EXPECT_EQ(ErrorCount(), 0);

    // The screen goes on without a shape: presses, reset and completion checks do nothing.
    world.input().PointerDown({100, 500});
    // Press and release fall in separate frames, so the screen gets to handle each of them.
    Step();
    world.input().PointerUp({100, 500});
    Step(3);
    controller->ResetShape();
    Step();
    EXPECT_EQ(LiveShape(), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailureTest,
    ::testing::Values(Failure{"IndexBeyondCatalogue", Fault::IndexBeyondCatalogue},
                      Failure{"NegativeIndex", Fault::NegativeIndex},
                      Failure{"NoCatalogue", Fault::NoCatalogue},
                      Failure{"EntryWithoutTemplate", Fault::EntryWithoutTemplate},
                      Failure{"TemplateWithoutShapeScript", Fault::TemplateWithoutShapeScript},
                      Failure{"NoShapeParent", Fault::NoShapeParent},
                      Failure{"NoShapeOrder", Fault::NoShapeOrder}),
    [](const ::testing::TestParamInfo<Failure>& info) { return info.param.name; });

// An index set before the scene opens, with the shape and order text it must lead to.
struct FirstRun {
    const char* name;
    int preset;
    std::string shown;
    std::string order;
};

class FirstRunTest : public CompletionScreen, public ::testing::WithParamInterface<FirstRun> {};

// The album may choose a shape before the scene loads; an index outside the
// catalogue falls back to the first shape.
TEST_P(FirstRunTest, OpensTheChosenShapeWhenItIsInTheCatalogue) {
    ShapesManager::Shape::selectedShapeID = GetParam().preset;
    Open();
    ASSERT_NE(LiveShape(), nullptr);
    EXPECT_EQ(LiveShape()->gameObject().name(), GetParam().shown);
    EXPECT_EQ(shapeOrder->text, GetParam().order);
}

// Both 3 and -1 lie just outside 0 to 2 and open the first shape here. The same values set after
// the start leave no shape, as FailureTest shows, so the fallback belongs to opening alone.
INSTANTIATE_TEST_SUITE_P(Presets, FirstRunTest,
                         ::testing::Values(FirstRun{"First", 0, "A-letter", "1/3"},
                                           FirstRun{"Last", 2, "C-letter", "3/3"},
                                           FirstRun{"BeyondTheEnd", 3, "A-letter", "1/3"},
                                           FirstRun{"Negative", -1, "A-letter", "1/3"}),
                         [](const ::testing::TestParamInfo<FirstRun>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace completion_test
