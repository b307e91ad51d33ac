/*
 * Picks which question panel an exit prompt shows, from a counter kept in the prefs under
 * kExitCounterKey. The three prompts share that one key though their rotations differ in length,
 * so a 3 or 4 stored by the five-panel prompt can reach a three-panel one, where
 * AdvanceExitCounter turns it into 0. They differ in when they step: ExitControl on OK,
 * NewExitControl at its first frame and on a refusal, NewExitControl2 on each answer.
 */
#include "shell/exit_control.h"

#include "engine/world.h"
#include "shell/exit_rotation.h"
#include "shell/store_keys.h"

using shell::AdvanceExitCounter;
using shell::kExitCounterKey;
using shell::ShowPanelFor;

// ---------------------------------------------------------------- ExitControl

void ExitControl::Reflect(engine::TypeBuilder<ExitControl>& type) {
    type.Field("ExitCobtrolVar", &ExitControl::ExitCobtrolVar)
        .Family(&ExitControl::Que, engine::Numbered("Que"))
        .Operation("ExitControlOk", &ExitControl::ExitControlOk);
}

void ExitControl::ShowStoredPanel() {
    // Reading the store again on each frame makes a step saved by ExitControlOk, or by another
    // prompt, show up here without a direct call.
    ExitCobtrolVar = world().prefs().GetInt(kExitCounterKey);
    ShowPanelFor(Que, ExitCobtrolVar);
}

void ExitControl::ExitControlOk() {
    // With five panels, 3 goes to 4 and 4 goes back to 0. The new panel is not shown here but by
    // the next ShowStoredPanel.
    ExitCobtrolVar = AdvanceExitCounter(ExitCobtrolVar, kPanels);
    shell::StoreInt(world().prefs(), kExitCounterKey, ExitCobtrolVar);
}

// ------------------------------------------------------- the three-panel ones

template <class T>
void ThreePanelExitPrompt::ReflectCommon(engine::TypeBuilder<T>& type) {
    using P = ThreePanelExitPrompt;
    // These members belong to the base, so &P::X is a pointer to a member of P; the casts make
    // them members of T to match the builder's type.
    type.Field("ExitCobtrolVar", static_cast<int T::*>(&P::ExitCobtrolVar))
        .Family(static_cast<decltype(P::Que) T::*>(&P::Que), engine::Numbered("Que"))
        .Field("FaidAnime", static_cast<decltype(P::FaidAnime) T::*>(&P::FaidAnime))
        .Field("Sound_S", static_cast<decltype(P::Sound_S) T::*>(&P::Sound_S))
        .Field("OK_Sound", static_cast<decltype(P::OK_Sound) T::*>(&P::OK_Sound))
        .Field("NO_Sound", static_cast<decltype(P::NO_Sound) T::*>(&P::NO_Sound))
        .Family(static_cast<decltype(P::Sound_Learn) T::*>(&P::Sound_Learn),
                engine::Numbered("Sound_Learn"))
        .Operation("Question_Start", &T::Question_Start)
        .Operation("ExitControlOk", &T::ExitControlOk)
        .Operation("ExitControlNo", &T::ExitControlNo)
        .Operation("ExitControlClose", &T::ExitControlClose);
}

void ThreePanelExitPrompt::StoreCounter() {
    shell::StoreInt(world().prefs(), kExitCounterKey, ExitCobtrolVar);
}

void ThreePanelExitPrompt::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    Sound_S->PlayOneShot(clip);
}

void ThreePanelExitPrompt::LeavePrompt() {
    for (const auto& source : Sound_Learn) source->SetMute(false);
    shell::HidePanels(Que);
}

// ------------------------------------------------------------ NewExitControl

void NewExitControl::Reflect(engine::TypeBuilder<NewExitControl>& type) {
    ReflectCommon(type);
    type.Field("ExitControl", &NewExitControl::ExitControl);
}

void NewExitControl::OnFirstFrame() {
    // Steps from the stored value, not the field: 0 gives panel 1, while 2, 3 and 4 give 0. It is
    // saved at once, so a visit that ends without an answer still uses up its panel.
    ExitCobtrolVar = AdvanceExitCounter(world().prefs().GetInt(kExitCounterKey), kPanels);
    StoreCounter();
}

void NewExitControl::OnFrame() {
    // Returning early also leaves the ExitControl object as it is when there is no panel to show.
    if (ExitCobtrolVar < 0 || ExitCobtrolVar >= kPanels) return;
    ShowPanelFor(Que, ExitCobtrolVar);
    ExitControl->SetActive(false);
}

void NewExitControl::Question_Start() {
    PlayOnce(OK_Sound);
    ShowPanelFor(Que, ExitCobtrolVar);
    ExitControl->SetActive(false);
}

// Leaves the counter alone, because OnFirstFrame has already stepped and saved it.
void NewExitControl::ExitControlOk() {
    PlayOnce(OK_Sound);
    shell::HidePanels(Que);
    FaidAnime->SetActive(true);
}

void NewExitControl::Refuse(const std::shared_ptr<engine::AudioClip>& sound) {
    PlayOnce(sound);
    ExitCobtrolVar = AdvanceExitCounter(world().prefs().GetInt(kExitCounterKey), kPanels);
    StoreCounter();
    LeavePrompt();
}

// ----------------------------------------------------------- NewExitControl2

void NewExitControl2::Reflect(engine::TypeBuilder<NewExitControl2>& type) {
    ReflectCommon(type);
}

void NewExitControl2::Question_Start() {
    PlayOnce(OK_Sound);
    // Shows the stored panel without stepping, so a question left unanswered comes up again next
    // time.
    ExitCobtrolVar = world().prefs().GetInt(kExitCounterKey);
    ShowPanelFor(Que, ExitCobtrolVar);
}

void NewExitControl2::ExitControlOk() {
    // Steps from the value Question_Start read, so that call has to come first.
    ExitCobtrolVar = AdvanceExitCounter(ExitCobtrolVar, kPanels);
    StoreCounter();
    shell::HidePanels(Que);
    FaidAnime->SetActive(true);
}

void NewExitControl2::Refuse(const std::shared_ptr<engine::AudioClip>& sound) {
    ExitCobtrolVar = AdvanceExitCounter(ExitCobtrolVar, kPanels);
    StoreCounter();
    PlayOnce(sound);
    LeavePrompt();
}
