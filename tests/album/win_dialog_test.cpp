// The win dialog: first-frame look-ups, show and hide, and the stars lit one
// after another with a star sound each.
#include <gtest/gtest.h>

#include "album/timer.h"
#include "album/win_dialog.h"
#include "engine/audio/audio_source.h"
#include "tests/album/album_fixture.h"

namespace {

using albumtest::AlbumFixture;
using albumtest::Calls;
using albumtest::TriggerTimes;
using engine::ParameterType;

// Builds the scene by hand, so a test can set the rating, start the star coroutine and then read
// what happened from the animators' histories and from the mixer's list of plays.
class WinDialogTest : public AlbumFixture {
  protected:
    // The dialog with its stars, title, the sound holder and the timer with
    // its rating, laid out as the tracing scene has them. "Running" is given
    // the type the test looks at.
    WinDialog& MakeDialog(ParameterType running = ParameterType::Trigger) {
        const albumtest::Parameters params = {{"Running", running}};
        engine::GameObject& sounds = world.CreateObject("AudioSources");
        // The dialog takes the second source on this object for its effects, so this first one
        // must be added before it.
        sounds.AddComponent<engine::AudioSource>();
        effects = &sounds.AddComponent<engine::AudioSource>();
        // A volume other than full, so that the star sounds can be shown to use this source's
        // setting.
        effects->SetVolume(0.8f);

        rating = MakeRating();
        engine::GameObject& time = world.CreateObject("Time");
        time.AddComponent<Timer>().progress = rating.progress;

        engine::GameObject& o = world.CreateObject("WinDialog");
        own = &Animated(o, params);
        engine::GameObject& stars = world.CreateObject("Stars", &o);
        const char* names[] = {"FirstStarFading", "SecondStarFading", "ThirdStarFading"};
        for (int i = 0; i < 3; ++i)
            star[i] = &Animated(world.CreateObject(names[i], &stars), params);
        title = &world.CreateObject("Level", &o).AddComponent<engine::Text>();

        // Added last, and Step() runs only after the whole scene exists: the first frame looks up
        // the references left empty, and objects made later would be missed.
        WinDialog& dialog = o.AddComponent<WinDialog>();
        dialog.starSoundEffect = starSound;
        Step();
        // Enabling hides the dialog; the cases look at what comes after.
        own->ClearHistory();
        for (auto* a : star) a->ClearHistory();
        return dialog;
    }
    // Shows the dialog with the rating and starts its star coroutine as the
    // show animation does.
    void ShowAndFade(WinDialog& dialog, StarsNumber stars) {
        // The rating is put on Progress and not on the dialog, which has to pick it up by itself
        // into starsNumber. Show() must come before FadeStars, because a hidden dialog lights no
        // stars.
        rating.progress->starsNumber = stars;
        dialog.Show();
        ASSERT_TRUE(dialog.CallOperation("FadeStars"));
    }
    // Picks the star sounds out of all plays by clip name, so starSound has to keep the name
    // "star".
    std::vector<engine::AudioEvent> StarSounds() const {
        std::vector<engine::AudioEvent> out;
        for (const auto& e : mixer->Plays())
            if (e.clip == "star") out.push_back(e);
        return out;
    }

    std::shared_ptr<engine::AudioClip> starSound = engine::MakeTone(880, 0.2f, 22050, 0.5f, "star");
    engine::AudioSource* effects = nullptr;
    Rating rating;
    engine::Animator* own = nullptr;
    engine::Animator* star[3] = {nullptr, nullptr, nullptr};
    engine::Text* title = nullptr;
};

TEST_F(WinDialogTest, FirstFrameLooksUpEveryEmptyReference) {
    WinDialog& dialog = MakeDialog();
    EXPECT_EQ(dialog.WinDialogAnimator.TryGet(), own);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(dialog.starFading[i].TryGet(), star[i]) << i;
    EXPECT_EQ(dialog.effectsAudioSource.TryGet(), effects) << "the second source of AudioSources";
    EXPECT_EQ(dialog.levelTitle.TryGet(), title);
    ASSERT_NE(dialog.timer.TryGet(), nullptr);
    EXPECT_EQ(dialog.timer->progress.TryGet(), rating.progress);
    EXPECT_FALSE(dialog.visible);

    dialog.SetLevelTitle("Level 3");
    // An empty title is ignored, so the text set just before stays.
    dialog.SetLevelTitle("");
    EXPECT_EQ(title->text, "Level 3");
}

TEST_F(WinDialogTest, ShowSetsRunningAndWithoutAnimatorDoesNothing) {
    WinDialog& dialog = MakeDialog();
    dialog.Show();
    EXPECT_TRUE(dialog.visible);
    EXPECT_EQ(Calls(*own), (std::vector<std::string>{"SetTrigger Running"}));

    // Hides the dialog first, so that visible is false and the last check can tell whether Show()
    // set it without an animator.
    dialog.Hide();
    dialog.WinDialogAnimator = nullptr;
    dialog.Show();
    EXPECT_FALSE(dialog.visible);
}

// A rating and the number of stars, counted from the first, that it must light.
struct LitCase {
    StarsNumber rating;
    int lit;
};

class StarsLit : public WinDialogTest, public ::testing::WithParamInterface<LitCase> {};

TEST_P(StarsLit, OneStarAndOneSoundEveryHalfSecond) {
    const LitCase c = GetParam();
    WinDialog& dialog = MakeDialog();
    // Building the dialog has already stepped the world, so all times below are measured from this
    // moment and not from 0.
    const double shownAt = world.time().time;
    ShowAndFade(dialog, c.rating);
    // The third star is due at 1.0 s, so 2 s leaves room to notice a fourth sound or a star lit
    // twice.
    StepUntil(shownAt + 2.0);

    EXPECT_EQ(dialog.starsNumber, c.rating);
    for (int i = 0; i < 3; ++i) {
        const std::vector<double> times = TriggerTimes(*star[i], "Running");
        if (i < c.lit) {
            ASSERT_EQ(times.size(), 1u) << "star " << i + 1;
            // The first star comes at once and the others follow half a second apart: 0, 0.5 and
            // 1.0 s after showing.
            EXPECT_NEAR(times[0], shownAt + 0.5 * i, 1e-4) << "star " << i + 1;
        } else {
            EXPECT_TRUE(times.empty()) << "star " << i + 1 << " must stay unlit";
        }
    }
    const auto sounds = StarSounds();
    ASSERT_EQ(static_cast<int>(sounds.size()), c.lit);
    for (int i = 0; i < c.lit; ++i) {
        EXPECT_NEAR(sounds[size_t(i)].time, shownAt + 0.5 * i, 1e-4);
        EXPECT_FLOAT_EQ(sounds[size_t(i)].volume, 0.8f) << "the effects source's volume";
    }
    // The coroutine must have ended by itself, also for ZERO, where it has nothing to light.
    EXPECT_EQ(dialog.RunningCoroutines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ratings, StarsLit,
                         ::testing::Values(LitCase{StarsNumber::ZERO, 0},
                                           LitCase{StarsNumber::ONE, 1},
                                           LitCase{StarsNumber::TWO, 2},
                                           LitCase{StarsNumber::THREE, 3}));

TEST_F(WinDialogTest, HiddenDialogLightsNothing) {
    WinDialog& dialog = MakeDialog();
    rating.progress->starsNumber = StarsNumber::THREE;
    // The operation exists and is called, hence the true result, but without Show() before it the
    // coroutine must light nothing, even with a full rating.
    ASSERT_TRUE(dialog.CallOperation("FadeStars"));
    StepUntil(world.time().time + 2.0);
    for (auto* s : star) EXPECT_TRUE(TriggerTimes(*s, "Running").empty());
    EXPECT_TRUE(StarSounds().empty());
}

TEST_F(WinDialogTest, HideStopsTheStarsWhereTheyAre) {
    WinDialog& dialog = MakeDialog();
    const double shownAt = world.time().time;
    ShowAndFade(dialog, StarsNumber::THREE);
    // 0.7 s lies between the second star at 0.5 and the third at 1.0, so exactly two stars are lit
    // when Hide() comes.
    StepUntil(shownAt + 0.7);
    ASSERT_EQ(TriggerTimes(*star[1], "Running").size(), 1u);
    dialog.Hide();
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(dialog.RunningCoroutines(), 0);
    StepUntil(shownAt + 3.0);
    EXPECT_TRUE(TriggerTimes(*star[2], "Running").empty());
    EXPECT_EQ(StarSounds().size(), 2u);
}

TEST_F(WinDialogTest, HideClearsRunningOnTheDialogAndEveryStar) {
    // Declared as a bool here, so that clearing it appears in the history as "SetBool Running
    // false". MakeDialog has wiped the entries left by the hide on enabling, and one call for each
    // animator is expected.
    WinDialog& dialog = MakeDialog(ParameterType::Bool);
    for (auto* a : {own, star[0], star[1], star[2]}) a->ClearHistory();
    dialog.Hide();
    for (auto* a : {own, star[0], star[1], star[2]})
        EXPECT_EQ(Calls(*a), (std::vector<std::string>{"SetBool Running false"}))
            << a->gameObject().name();
}

TEST_F(WinDialogTest, EnablingHidesTheDialog) {
    WinDialog& dialog = MakeDialog();
    const double shownAt = world.time().time;
    ShowAndFade(dialog, StarsNumber::THREE);
    // Switching off and on within one frame is enough: the star coroutine must not survive it. The
    // first star was lit at once, so one sound remains; an unbroken run would give three.
    dialog.gameObject().SetActive(false);
    dialog.gameObject().SetActive(true);
    EXPECT_FALSE(dialog.visible);
    StepUntil(shownAt + 2.0);
    EXPECT_EQ(StarSounds().size(), 1u) << "only the star lit before the dialog went away";
}

TEST_F(WinDialogTest, ShowsTheAccuracyBesideTheStars) {
    WinDialog& dialog = MakeDialog();
    dialog.SetAccuracy(92);  // a dialog without the label shows nothing and goes on
    // The label is made after the dialog's first frame and is still found, so SetAccuracy must not
    // depend on the references gathered in that frame.
    auto& label = world.CreateObject("Accuracy", &dialog.gameObject()).AddComponent<engine::Text>();
    dialog.SetAccuracy(92);
    EXPECT_EQ(label.text, "92%");
    dialog.SetAccuracy(100);
    EXPECT_EQ(label.text, "100%");
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
