/*
 * Drives the win dialog and its three stars through one animator parameter, kRunning. OnEnable
 * looks up the references and resets everything through Hide; Show then triggers the dialog's
 * animator, and the operation FadeStars starts the coroutine that lights the stars the timer's
 * progress has earned. The flag visible links them: Show sets it, Hide clears it, and a coroutine
 * started while it is false lights nothing.
 */
#include "album/win_dialog.h"

#include <array>

#include "album/progress.h"
#include "album/timer.h"
#include "engine/world.h"
#include "tracing_base/common_util.h"
#include "tracing_base/scene_contract.h"
#include "tracing_base/trace_accuracy.h"

namespace {

// One constant names the operation, the coroutine and the StartCoroutine call, which must agree
// for the start by name to work.
constexpr const char* kFadeStars = "FadeStars";
constexpr const char* kRunning = contract::kRunningParameter;
constexpr float kStarDelay = 0.5f;
// The scene's field names of the stars, and the names of their objects under "Stars".
constexpr std::array<const char*, 3> kStarFields = {"firstStarFading", "secondStarFading",
                                                    "thirdStarFading"};
constexpr std::array<const char*, 3> kStarObjects = {"FirstStarFading", "SecondStarFading",
                                                     "ThirdStarFading"};

// Passes null through, so a missing star object leaves its reference empty.
engine::Animator* AnimatorOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void WinDialog::Reflect(engine::TypeBuilder<WinDialog>& t) {
    t.Field("starsNumber", &WinDialog::starsNumber,
            {{"ZERO", 0}, {"ONE", 1}, {"TWO", 2}, {"THREE", 3}})
        .Field("starSoundEffect", &WinDialog::starSoundEffect)
        .Field("WinDialogAnimator", &WinDialog::WinDialogAnimator)
        .Family(&WinDialog::starFading, [](int i) { return kStarFields[size_t(i)]; })
        .Field("levelTitle", &WinDialog::levelTitle)
        .Field("timer", &WinDialog::timer)
        .Field("effectsAudioSource", &WinDialog::effectsAudioSource)
        .Field("visible", &WinDialog::visible)
        .Field("accuracyText", &WinDialog::accuracyText)
        .Operation("Show", &WinDialog::Show)
        .Operation("Hide", &WinDialog::Hide)
        .Operation(kFadeStars, &WinDialog::StartFadeStars)
        .Operation("SetLevelTitle", &WinDialog::SetLevelTitle)
        .Operation("SetAccuracy", &WinDialog::SetAccuracy)
        .CoroutineNamed(kFadeStars, &WinDialog::FadeStars);
}

void WinDialog::OnFirstFrame() {
    FindReferences();
}

// Enabling hides the dialog, which needs the animators before the first frame
// would look them up; the look-ups only fill empty references, so doing them
// here too changes nothing for a scene that sets them.
void WinDialog::OnEnable() {
    FindReferences();
    Hide();
}

// Fills only empty references, so it can run again at any time; what is not found stays empty and
// is looked for again on the next call.
void WinDialog::FindReferences() {
    engine::GameObject& self = gameObject();
    if (!WinDialogAnimator) WinDialogAnimator = self.GetComponent<engine::Animator>();
    engine::GameObject* stars = self.FindChild("Stars");
    for (size_t i = 0; i < starFading.size(); ++i)
        if (!starFading[i] && stars) starFading[i] = AnimatorOf(stars->FindChild(kStarObjects[i]));
    if (!effectsAudioSource) {
        if (engine::GameObject* holder = FindObject(contract::kAudioSourcesObject)) {
            auto sources = holder->GetComponents<engine::AudioSource>();
            // The second audio source is the one wanted; with fewer than two the reference stays
            // empty and LightStar uses volume 0.
            if (sources.size() > 1) effectsAudioSource = sources[1];
        }
    }
    if (!levelTitle) {
        if (engine::GameObject* level = self.FindChild("Level"))
            levelTitle = level->GetComponent<engine::Text>();
    }
    if (!accuracyText) {
        if (engine::GameObject* accuracy = self.FindChild("Accuracy"))
            accuracyText = accuracy->GetComponent<engine::Text>();
    }
    if (!timer) {
        if (engine::GameObject* time = FindObject(contract::kTimeObject))
            timer = time->GetComponent<Timer>();
    }
}

void WinDialog::Show() {
    // Returns before visible is set, so without the animator a later FadeStars lights nothing
    // either.
    if (!WinDialogAnimator) return;
    visible = true;
    WinDialogAnimator->SetTrigger(kRunning);
}

void WinDialog::Hide() {
    visible = false;
    // Must stop FadeStars as well as reset the animators: a coroutine still waiting between two
    // stars would light the next one on a hidden dialog.
    StopAllCoroutines();
    WinDialogAnimator->SetBool(kRunning, false);
    for (engine::Ref<engine::Animator>& star : starFading) star->SetBool(kRunning, false);
}

void WinDialog::StartFadeStars() {
    StartCoroutine(kFadeStars);
}

void WinDialog::LightStar(engine::Animator& star) {
    const float volume = effectsAudioSource ? effectsAudioSource->volume() : 0.0f;
    CommonUtil::PlayOneShotClipAt(starSoundEffect, {0, 0, 0}, volume);
    star.SetTrigger(kRunning);
}

engine::Coroutine WinDialog::FadeStars() {
    // Checked only at the start; once the stars are being lit, it is Hide's StopAllCoroutines that
    // ends the run.
    if (!visible) {
        co_await engine::NextFrame{};
        co_return;
    }
    starsNumber = timer->progress->starsNumber;
    const int lit = CommonUtil::ShapeStarsNumberEnumToIntNumber(starsNumber);
    // The first star lights without a wait: with lit = 3 they come at about 0, 0.5 and 1 s. The
    // second bound keeps a larger number from indexing past the array.
    for (int i = 0; i < lit && i < static_cast<int>(starFading.size()); ++i) {
        if (i > 0) co_await engine::WaitSeconds{kStarDelay};
        LightStar(*starFading[size_t(i)]);
    }
    co_await engine::NextFrame{};
}

void WinDialog::SetAccuracy(int percent) {
    // The controller may complete a shape before the dialog's first frame.
    FindReferences();
    // Without a label the percentage is dropped, not kept for later.
    if (engine::Text* label = accuracyText.TryGet()) label->text = AccuracyText(percent);
}

void WinDialog::SetLevelTitle(const std::string& value) {
    if (!value.empty() && levelTitle) levelTitle->text = value;
}
