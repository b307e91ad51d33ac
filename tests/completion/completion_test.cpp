// Completing a shape: the rating stored, the next shape unlocked, the stroke
// colours saved under their keys, and the win panels shown.
#include <gtest/gtest.h>

#include "album/progress.h"
#include "album/timer.h"
#include "album/win_dialog.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/sprite_renderer.h"
#include "tests/completion/completion_screen.h"
#include "tracing_base/data_manager.h"

namespace completion_test {
namespace {

class CompletionTest : public CompletionScreen, public ::testing::WithParamInterface<int> {};

TEST_P(CompletionTest, StoresTheRatingAndUnlocksOnlyTheNextShape) {
    const int id = GetParam();
    ShapesManager::Shape::selectedShapeID = id;
    Open();
    ASSERT_EQ(LiveShape()->gameObject().name(),
              ThreeLetters()[static_cast<size_t>(id)].templateName);
    const int savesBefore = Saves();
    TraceRemaining();

    ASSERT_TRUE(LiveShape()->completed);
    EXPECT_EQ(StoredInt(DataManager::GetStarsStrKey(id)), 3) << "traced within the star period";
    const bool hasNext = id + 1 < 3;
    EXPECT_EQ(Stored(DataManager::GetLockedStrKey(id + 1)), hasNext);
    if (hasNext) {
        EXPECT_FALSE(DataManager::IsShapeLocked(id + 1));
    }
    // No other lock is written, and nothing beyond the catalogue.
    EXPECT_EQ(KeysStartingWith("Numbers-Shape-" + std::to_string(id + 2)).size(), 0u);
    EXPECT_FALSE(Stored(DataManager::GetLockedStrKey(id)));
    // The whole completion is one write, and that write already holds every key.
    EXPECT_EQ(Saves() - savesBefore, 1);
    EXPECT_EQ(backend->Saved(), world.prefs().Values());
    EXPECT_EQ(KeysStartingWith("Numbers-Shape-" + std::to_string(id) + "-Path-").size(),
              LiveShape()->paths.size());
    EXPECT_EQ(ErrorCount(), 0);
}

std::string ShapeCaseName(const ::testing::TestParamInfo<int>& info) {
    const char* names[] = {"First", "Middle", "Last"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachShape, CompletionTest, ::testing::Values(0, 1, 2), ShapeCaseName);

class ShapeCompletion : public CompletionScreen {};

TEST_F(ShapeCompletion, ASlowerSecondCompletionStoresTheLowerRating) {
    Open();  // star period 1 s
    TraceRemaining();
    ASSERT_EQ(StoredInt(DataManager::GetStarsStrKey(0)), 3);
    controller->ResetShape();
    StepUntil(world.time().time + 1.5);
    EXPECT_EQ(rating->starsNumber, StarsNumber::TWO) << "the rating shown after 1.5 s";
    TraceRemaining();
    EXPECT_EQ(StoredInt(DataManager::GetStarsStrKey(0)), 2);
    EXPECT_EQ(DataManager::GetShapeStars(0), StarsNumber::TWO);
}

TEST_F(ShapeCompletion, TheRatingShownAtCompletionIsStoredNotALaterOne) {
    Open();
    TraceRemaining();
    // The timer stops, so waiting past the period changes neither rating nor store.
    StepUntil(world.time().time + 2.5);
    EXPECT_FALSE(timer->isRunning);
    EXPECT_EQ(rating->starsNumber, StarsNumber::THREE);
    EXPECT_EQ(StoredInt(DataManager::GetStarsStrKey(0)), 3);
}

TEST_F(ShapeCompletion, EachStrokeColourIsSavedUnderItsKey) {
    ShapesManager::Shape::selectedShapeID = 1;
    Open();
    TraceStroke(0);
    Pencil& blue = world.CreateObject("Blue").AddComponent<Pencil>();
    blue.value = {0, 0, 1, 0.5f};
    controller->currentPencil = &blue;
    TraceStroke(1);
    controller->currentPencil = pencil;
    TraceStroke(2);

    EXPECT_EQ(StoredText("Numbers-Shape-1-Path-0-1"), "1,0,0,1");
    EXPECT_EQ(StoredText("Numbers-Shape-1-Path-1-2"), "0,0,1,0.5");
    EXPECT_EQ(StoredText("Numbers-Shape-1-Path-2-3"), "1,0,0,1");
    EXPECT_EQ(DataManager::GetShapePathColor(1, 1, 2), (engine::Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(KeysStartingWith("Numbers-Shape-1-Path-").size(), 3u);
}

TEST_F(ShapeCompletion, ShowsThePanelsStopsTheTimerAndPlaysTheCompletedSound) {
    Open();
    TraceStroke(0);
    mixer->Clear();
    nextButton->ClearHistory();
    TraceStroke(1);

    Shape& shape = *LiveShape();
    EXPECT_TRUE(shape.completed);
    EXPECT_FALSE(hand->GetComponent<engine::SpriteRenderer>()->enabled);
    EXPECT_FALSE(Flag(ShapeAnimator(), "A-letter"));
    EXPECT_TRUE(Flag(ShapeAnimator(), "Completed"));
    EXPECT_FALSE(timer->isRunning);
    EXPECT_TRUE(Flag(*overlay, "Running"));
    EXPECT_TRUE(winDialog->visible);
    EXPECT_TRUE(Flag(*winDialogAnimator, "Running"));
    EXPECT_TRUE(tavoPanel->activeSelf());
    EXPECT_TRUE(Flag(*nextButton, "Select"));
    EXPECT_TRUE(winEffect->activeSelf());
    // Only the completed sound: the last stroke gets no praise.
    const auto plays = mixer->Plays("one shot audio");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "completed");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f) << "the effects source's volume";
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ShapeCompletion, WithoutACompletedSoundTheShapeCompletesSilently) {
    Build();
    controller->completedSFX = nullptr;
    Step(2);
    TraceStroke(0);
    mixer->Clear();
    TraceStroke(1);
    EXPECT_TRUE(LiveShape()->completed);
    EXPECT_TRUE(OneShots().empty());
    EXPECT_TRUE(tavoPanel->activeSelf());
}

// A stroke whose name carries no two numbers after "-" has no colour key: its
// colour is skipped with one log line naming it; the other strokes are saved.
struct StrokeName {
    const char* caseName;
    std::string name;
    std::string key;  // where its colour goes; empty when skipped
};

class StrokeNameTest : public CompletionScreen, public ::testing::WithParamInterface<StrokeName> {};

TEST_P(StrokeNameTest, ColourGoesUnderTheNumbersOfTheNameOrIsSkippedWithOneLine) {
    const StrokeName& c = GetParam();
    Open({{"A-letter", {"Path-7-8", c.name}, "say-A"}, {"B-letter", {"Path-0-1"}, "say-B"}});
    TraceRemaining();

    ASSERT_TRUE(LiveShape()->completed);
    EXPECT_EQ(StoredText("Numbers-Shape-0-Path-7-8"), "1,0,0,1");
    const std::vector<std::string> keys = KeysStartingWith("Numbers-Shape-0-Path-");
    if (c.key.empty()) {
        EXPECT_EQ(keys, std::vector<std::string>{"Numbers-Shape-0-Path-7-8"});
        EXPECT_EQ(LogCount("Shapes/A-letter/Paths/" + c.name + ":"), 1);
        EXPECT_EQ(ErrorCount(), 1);
    } else {
        EXPECT_EQ(keys.size(), 2u);
        EXPECT_EQ(StoredText(c.key), "1,0,0,1");
        EXPECT_EQ(ErrorCount(), 0);
    }
    // The rest of the completion is not held up by the faulty stroke.
    EXPECT_EQ(StoredInt(DataManager::GetStarsStrKey(0)), 3);
    EXPECT_FALSE(DataManager::IsShapeLocked(1));
    EXPECT_TRUE(Stored(DataManager::GetLockedStrKey(1)));
    EXPECT_TRUE(tavoPanel->activeSelf());
    EXPECT_FALSE(timer->isRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Names, StrokeNameTest,
    ::testing::Values(StrokeName{"Plain", "Path-1-2", "Numbers-Shape-0-Path-1-2"},
                      StrokeName{"MoreParts", "Path-12-3-curve", "Numbers-Shape-0-Path-12-3"},
                      StrokeName{"EmptyNumber", "Path--1-2", ""},
                      StrokeName{"WordForNumber", "Path-one-2", ""},
                      StrokeName{"OneNumberOnly", "Path-4", ""}, StrokeName{"NoDash", "Stroke", ""},
                      StrokeName{"TrailingText", "Path-1-2b", ""},
                      // The album would not read a key made from "+1": none is made.
                      StrokeName{"PlusSign", "Path-+1-2", ""},
                      StrokeName{"Fraction", "Path-1-2.5", ""},
                      StrokeName{"TooLarge", "Path-1-99999999999", ""}),
    [](const ::testing::TestParamInfo<StrokeName>& info) { return info.param.caseName; });

}  // namespace
}  // namespace completion_test
