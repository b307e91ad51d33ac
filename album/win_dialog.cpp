#include "album/win_dialog.h"

#include "album/progress.h"
#include "album/timer.h"
#include "engine/world.h"
#include "tracing_base/common_util.h"
#include "tracing_base/scene_contract.h"

namespace {

constexpr const char* kFadeStars = "FadeStars";
constexpr const char* kRunning = contract::kRunningParameter;
constexpr float kStarDelay = 0.5f;

engine::Animator* AnimatorOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void WinDialog::Reflect(engine::TypeBuilder<WinDialog>& t) {
    t.Field("starsNumber", &WinDialog::starsNumber,
            {{"ZERO", 0}, {"ONE", 1}, {"TWO", 2}, {"THREE", 3}})
        .Field("starSoundEffect", &WinDialog::starSoundEffect)
        .Field("WinDialogAnimator", &WinDialog::WinDialogAnimator)
        .Field("firstStarFading", &WinDialog::firstStarFading)
        .Field("secondStarFading", &WinDialog::secondStarFading)
        .Field("thirdStarFading", &WinDialog::thirdStarFading)
        .Field("levelTitle", &WinDialog::levelTitle)
        .Field("timer", &WinDialog::timer)
        .Field("effectsAudioSource", &WinDialog::effectsAudioSource)
        .Field("visible", &WinDialog::visible)
        .Operation("Show", &WinDialog::Show)
        .Operation("Hide", &WinDialog::Hide)
        .Operation(kFadeStars, &WinDialog::StartFadeStars)
        .Operation("SetLevelTitle", &WinDialog::SetLevelTitle)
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

void WinDialog::FindReferences() {
    engine::GameObject& self = gameObject();
    if (!WinDialogAnimator) WinDialogAnimator = self.GetComponent<engine::Animator>();
    engine::GameObject* stars = self.FindChild("Stars");
    if (!firstStarFading && stars)
        firstStarFading = AnimatorOf(stars->FindChild("FirstStarFading"));
    if (!secondStarFading && stars)
        secondStarFading = AnimatorOf(stars->FindChild("SecondStarFading"));
    if (!thirdStarFading && stars)
        thirdStarFading = AnimatorOf(stars->FindChild("ThirdStarFading"));
    if (!effectsAudioSource) {
        if (engine::GameObject* holder = FindObject(contract::kAudioSourcesObject)) {
            auto sources = holder->GetComponents<engine::AudioSource>();
            if (sources.size() > 1) effectsAudioSource = sources[1];
        }
    }
    if (!levelTitle) {
        if (engine::GameObject* level = self.FindChild("Level"))
            levelTitle = level->GetComponent<engine::Text>();
    }
    if (!timer) {
        if (engine::GameObject* time = FindObject(contract::kTimeObject)) timer = time->GetComponent<Timer>();
    }
}

void WinDialog::Show() {
    if (!WinDialogAnimator) return;
    visible = true;
    WinDialogAnimator->SetTrigger(kRunning);
}

void WinDialog::Hide() {
    visible = false;
    StopAllCoroutines();
    WinDialogAnimator->SetBool(kRunning, false);
    firstStarFading->SetBool(kRunning, false);
    secondStarFading->SetBool(kRunning, false);
    thirdStarFading->SetBool(kRunning, false);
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
    if (!visible) {
        co_await engine::NextFrame{};
        co_return;
    }
    starsNumber = timer->progress->starsNumber;
    switch (starsNumber) {
        case StarsNumber::THREE:
            LightStar(*firstStarFading);
            co_await engine::WaitSeconds{kStarDelay};
            LightStar(*secondStarFading);
            co_await engine::WaitSeconds{kStarDelay};
            LightStar(*thirdStarFading);
            break;
        case StarsNumber::TWO:
            LightStar(*firstStarFading);
            co_await engine::WaitSeconds{kStarDelay};
            LightStar(*secondStarFading);
            break;
        case StarsNumber::ONE:
            LightStar(*firstStarFading);
            break;
        case StarsNumber::ZERO:
            break;
    }
    co_await engine::NextFrame{};
}

void WinDialog::SetLevelTitle(const std::string& value) {
    if (!value.empty() && levelTitle) levelTitle->text = value;
}
