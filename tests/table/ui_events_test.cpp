// The screen events of the tracing screen: the reset button and its
// confirmation, the pencils, next, previous and speech, on a tracing screen
// built in code around the real controller.
#include <gtest/gtest.h>

#include "album/dialog.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/recording_mixer.h"
#include "engine/scene/binding.h"
#include "tests/table/album_scene.h"
#include "tracing/audio_sources.h"
#include "tracing/game_manager.h"
#include "tracing/pencil.h"
#include "tracing/shape.h"

using engine::GameObject;
using engine::ParameterType;

namespace tabletest {
namespace {

// The controller gets exactly the named parameters and a single Idle state. That is enough here,
// because the tests read parameters back, as RunScale() does, and not poses.
engine::Animator& Animated(GameObject& object,
                           const std::vector<std::pair<std::string, ParameterType>>& parameters) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& [name, type] : parameters)
        controller->parameters.push_back({name, type, false});
    controller->states.push_back({"Idle", nullptr, 1});
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// A test calls BuildTracing() first; until then the controller, dialog and pencil pointers are
// null. A test then acts through the screen events or a button click, and reads the result from
// the controller, the dialog, the strokes and the recorded sounds.
class TracingScreen : public AlbumScene {
  protected:
    // The mixer member has its initializer, so it exists before this body runs. The destructor
    // body likewise runs before members are destroyed, so the engine is given null while the
    // recorder is still alive.
    TracingScreen() { engine::SetMixer(mixer); }
    ~TracingScreen() override { engine::SetMixer(nullptr); }

    void BuildTracing() {
        RegisterCatalogue(3);
        // Each entry gets a clip name with its own index, so Spoken("voice-1") counts the second
        // entry alone.
        for (size_t i = 0; i < 3; ++i)
            ShapesManager::instance->shapes[i].clip =
                engine::MakeTone(440, 0.2f, 8000, 0.5f, "voice-" + std::to_string(i));

        GameObject& sounds = world.CreateObject("AudioSources");
        // The object is switched on again only once both sources and AudioSources are attached, so
        // activation finds the full set.
        sounds.SetActive(false);
        sounds.AddComponent<engine::AudioSource>();
        sounds.AddComponent<engine::AudioSource>();
        sounds.AddComponent<AudioSources>();
        sounds.SetActive(true);

        GameObject& white = world.CreateObject("WhiteArea");
        engine::Animator& area = Animated(white, {{"Running", ParameterType::Trigger}});
        // ResetShape finds the dialog by this name; ResetWithoutItsDialogReportsAndKeepsTracing
        // renames the object to make that search fail.
        GameObject& dialogObject = world.CreateObject(UIEvents::kResetDialog);
        engine::Animator& own = Animated(
            dialogObject, {{"On", ParameterType::Trigger}, {"Off", ParameterType::Trigger}});
        dialog = &dialogObject.AddComponent<Dialog>();
        dialog->animator = &own;
        dialog->whiteAreaAnimator = &area;
        GameObject& panel = world.CreateObject("Panel", &dialogObject);
        // The buttons sit under Panel because DialogButton() looks them up by that path. They get
        // no click binding here.
        for (const char* name : {UIEvents::kYesButton, UIEvents::kNoButton, "CloseButton"})
            world.CreateObject(name, &panel).AddComponent<engine::Button>();
        GameObject& message = world.CreateObject("Message", &dialogObject);
        message.SetTag("Message");
        message.AddComponent<engine::Text>();
        Animated(world.CreateObject("NextButton"), {{"Select", ParameterType::Bool}});

        GameObject& order = world.CreateObject("ShapeOrder");
        order.AddComponent<engine::Text>();
        GameObject& shapes = world.CreateObject("Shapes");
        // The two colours must differ, or the colour check after a tap could not tell which pencil
        // was applied.
        red = &MakePencil("RedPencil", {1, 0, 0, 1});
        blue = &MakePencil("BluePencil", {0, 0, 1, 1});

        GameObject& eventsObject = world.CreateObject("UIEvents");
        events = &eventsObject.AddComponent<UIEvents>();

        // Kept inactive: the screen is driven through the screen events only.
        GameObject& holder = world.CreateObject("GameManager");
        holder.SetActive(false);
        controller = &holder.AddComponent<GameManager>();
        controller->shapeOrder = order.GetComponent<engine::Text>();
        controller->shapeParent = &shapes;
        // The holder stays inactive, so the instance is claimed by hand. The screen events reach
        // the controller through it and report an error when it is empty.
        GameManager::instance.Claim(*controller);
        // This comes after the catalogue, the order text, the parent and the claim are in place.
        // When the build ends, entry 0 has been spoken once, and later counts start from that.
        controller->CreateShape();
        Step();  // first frames: the dialog's look-ups, the shape's first stroke, the pencils
    }

    Pencil& MakePencil(const std::string& name, engine::Color colour) {
        GameObject& o = world.CreateObject(name);
        Animated(o, {{"RunScale", ParameterType::Bool}});
        o.AddComponent<engine::Button>();
        Pencil& pencil = o.AddComponent<Pencil>();
        pencil.value = colour;
        return pencil;
    }

    // The dialog's button as the scene binds it: its click passes its own object.
    engine::Button& DialogButton(const std::string& name) {
        // The name must be one of the three buttons made in BuildTracing(), since the result is
        // dereferenced unchecked. Every call appends another binding, so fetching the same button
        // twice would make one click send the event twice.
        GameObject& button = *dialog->gameObject().FindPath("Panel/" + name);
        auto& b = *button.GetComponent<engine::Button>();
        b.onClick.push_back(
            {&events->gameObject(), "UIEvents", "ResetConfirmDialogEvent", engine::Value(&button)});
        return b;
    }

    // Fetched from the controller on each call, so it follows a change of shape; a reference kept
    // across next or previous would not.
    Shape& LiveShape() { return controller->shape.Get(); }
    // A stroke index out of range throws, and so does a negative one, which the cast turns into a
    // huge value.
    Path& Stroke(int i) { return *LiveShape().paths.at(static_cast<size_t>(i)); }
    bool RunScale(Pencil& p) {
        return p.gameObject().GetComponent<engine::Animator>()->GetBool("RunScale");
    }
    // Counts plays by exact clip name over the whole test, without ever clearing, so expected
    // values add up: voice-1 gives 1 after next and 2 after speech.
    int Spoken(const std::string& clip) {
        int n = 0;
        for (const engine::AudioEvent& e : mixer->Plays()) n += e.clip == clip ? 1 : 0;
        return n;
    }

    std::shared_ptr<engine::RecordingMixer> mixer = std::make_shared<engine::RecordingMixer>();
    GameManager* controller = nullptr;
    Dialog* dialog = nullptr;
    Pencil* red = nullptr;
    Pencil* blue = nullptr;
};

// Only one stroke is done and the shape is not, so the reset has to wait for an answer: the stroke
// keeps its state.
TEST_F(TracingScreen, ResetWhileTracingPausesAndAsks) {
    BuildTracing();
    Stroke(0).completed = true;
    events->ResetShape();
    EXPECT_FALSE(controller->isRunning);
    EXPECT_TRUE(dialog->visible);
    EXPECT_TRUE(Stroke(0).completed);
    EXPECT_EQ(ErrorCount(), 0);
}

// The shape's own completed flag is what separates this case from the one above.
TEST_F(TracingScreen, ResetOnACompletedShapeResetsWithoutAsking) {
    BuildTracing();
    Stroke(0).completed = true;
    Stroke(1).completed = true;
    LiveShape().completed = true;
    events->ResetShape();
    EXPECT_FALSE(dialog->visible);
    EXPECT_TRUE(controller->isRunning);
    EXPECT_FALSE(LiveShape().completed);
    EXPECT_FALSE(Stroke(0).completed);
    EXPECT_FALSE(Stroke(1).completed);
}

struct AnswerCase {
    const char* button;
    const char* line;  // the log line written; null for none
    // Whether the answer clears stroke 0, which the test marks completed before asking.
    bool resets;
};

class ResetAnswer : public TracingScreen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ResetAnswer, ClosesTheDialogAndResumesTracing) {
    const AnswerCase& c = GetParam();
    BuildTracing();
    Stroke(0).completed = true;
    events->ResetShape();
    ASSERT_TRUE(dialog->visible);
    DialogButton(c.button).Click();
    EXPECT_FALSE(dialog->visible);
    EXPECT_TRUE(controller->isRunning);
    EXPECT_EQ(Stroke(0).completed, !c.resets);
    // The case's line only selects the expected counts: a line with "Yes" expects 1 here and 0
    // below, "No" the reverse, and null expects 0 for both.
    EXPECT_EQ(LogCount("Reset Confirm Dialog : Yes button clicked"),
              c.line && std::string(c.line).find("Yes") != std::string::npos ? 1 : 0);
    EXPECT_EQ(LogCount("Reset Confirm Dialog : No button clicked"),
              c.line && std::string(c.line).find("No") != std::string::npos ? 1 : 0);
}

// The button name doubles as the test name suffix, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, ResetAnswer,
    ::testing::Values(AnswerCase{"YesButton", "Reset Confirm Dialog : Yes button clicked", true},
                      AnswerCase{"NoButton", "Reset Confirm Dialog : No button clicked", false},
                      AnswerCase{"CloseButton", nullptr, false}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(TracingScreen, AnAnswerFromOutsideADialogStillResumesTracing) {
    BuildTracing();
    events->ResetShape();
    // Taken after the reset, so that only an error from the stray answer is counted.
    const int errorsBefore = ErrorCount();
    // It carries the name of the real No button but has no dialog above it.
    GameObject& stray = world.CreateObject(UIEvents::kNoButton);
    events->CallOperation("ResetConfirmDialogEvent", engine::Value(&stray));
    EXPECT_TRUE(controller->isRunning);
    EXPECT_TRUE(dialog->visible);  // not this button's dialog
    EXPECT_EQ(ErrorCount(), errorsBefore + 1);
}

TEST_F(TracingScreen, ResetWithoutItsDialogReportsAndKeepsTracing) {
    BuildTracing();
    // The Dialog component and the fixture's pointer stay valid; only the search by name comes up
    // empty.
    dialog->gameObject().SetName("SomeOtherDialog");
    const int errorsBefore = ErrorCount();
    events->CallOperation("ResetShape");
    // Pausing behind a dialog that cannot open would leave the screen stuck.
    EXPECT_TRUE(controller->isRunning);
    EXPECT_FALSE(dialog->visible);
    EXPECT_EQ(ErrorCount(), errorsBefore + 1);
}

TEST_F(TracingScreen, AnEmptyAnswerDoesNothing) {
    BuildTracing();
    events->ResetShape();
    // A null button neither closes the dialog nor resumes tracing, so the question stays open.
    events->ResetConfirmDialogEvent(nullptr);
    EXPECT_FALSE(controller->isRunning);
    EXPECT_TRUE(dialog->visible);
}

struct PencilCase {
    const char* name;
    bool redChosenBefore;
};

class PencilTap : public TracingScreen, public ::testing::WithParamInterface<PencilCase> {};

TEST_P(PencilTap, MakesTheTappedPencilCurrentAndHighlightsOnlyIt) {
    BuildTracing();
    // Red is made current and highlighted by hand, so the tap on blue has a highlight to take
    // away.
    if (GetParam().redChosenBefore) {
        controller->currentPencil = red;
        red->EnableSelection();
    }
    blue->gameObject().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(controller->currentPencil.TryGet(), blue);
    EXPECT_TRUE(RunScale(*blue));
    EXPECT_FALSE(RunScale(*red));
    EXPECT_EQ(controller->shapeOrder->color, blue->value);
}

INSTANTIATE_TEST_SUITE_P(Table, PencilTap,
                         ::testing::Values(PencilCase{"NoCurrentPencil", false},
                                           PencilCase{"AnotherPencilCurrent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter shows the selected ID plus one over the three entries, so ID 1 reads "2/3". Going
// back to shape 0 speaks it again, which brings voice-0 to 2.
TEST_F(TracingScreen, NextPreviousAndSpeechStepAndSpeakThroughTheController) {
    BuildTracing();
    EXPECT_EQ(Spoken("voice-0"), 1);
    events->NextClickEvent();
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 1);
    EXPECT_EQ(controller->shapeOrder->text, "2/3");
    EXPECT_EQ(Spoken("voice-1"), 1);
    events->SpeechClickEvent();
    EXPECT_EQ(Spoken("voice-1"), 2);
    events->PreviousClickEvent();
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 0);
    EXPECT_EQ(Spoken("voice-0"), 2);
}

TEST_F(AlbumScene, ControllerButtonsWithoutAControllerReportAndGoOn) {
    // The instance is static and may still hold a claim from another test.
    GameManager::instance.Reset();
    UIEvents& events = world.CreateObject("UIEvents").AddComponent<UIEvents>();
    for (const char* operation :
         {"NextClickEvent", "PreviousClickEvent", "SpeechClickEvent", "ResetShape"})
        events.CallOperation(operation);
    // One error for each of the four operations, which also shows that a failed one does not stop
    // the next.
    EXPECT_EQ(ErrorCount(), 4);
}

}  // namespace
}  // namespace tabletest
