/*
 * Sets up letter screens from a chosen letter and plays the sounds that go with it. LetterIndex
 * turns LetterToShow into an optional index, and that one index picks matching entries from the
 * parallel arrays of objects and clips; without an index, nothing is picked. LettersControl also
 * watches the balloons on each frame and reacts once they are hidden. LettersControlClone shows
 * its letter once, NewLetterControl shows it again on every frame, and NewButtonsLearn only plays
 * clips.
 */
#include "lessons/letter_screens.h"

namespace {

using engine::Lettered;
using engine::Numbered;

constexpr const char* kFinalDanceState = "LearnStarAnim2";
constexpr const char* kIconDanceState = "LearnIconDance";
constexpr const char* kHandHintState = "Hand2LearnOn";

}  // namespace

// ------------------------------------------------------------- LettersControl

void LettersControl::Reflect(engine::TypeBuilder<LettersControl>& type) {
    using T = LettersControl;
    type.Field("SourceAlphabet", &T::SourceAlphabet)
        .Field("SourceEffect", &T::SourceEffect)
        .Field("EffectSound", &T::EffectSound)
        .Field("LetterToShow", &T::LetterToShow)
        .Field("BallonToShow", &T::BallonToShow)
        .Field("BallonGlobal", &T::BallonGlobal)
        .Field("DisablNextNoonButton", &T::DisablNextNoonButton)
        .Field("HandAnimator", &T::HandAnimator)
        .Field("PrevHandAnimator", &T::PrevHandAnimator)
        .Field("LearnIconAnimator", &T::LearnIconAnimator)
        .Field("HandToCntrol", &T::HandToCntrol)
        .Field("GlobalLettersAnimator", &T::GlobalLettersAnimator)
        .Field("NoonButton", &T::NoonButton)
        .Field("LastBallonGlobal", &T::LastBallonGlobal)
        .Family(&T::LearnSound, Lettered("LearnSound"))
        .Field("LearnEXAMPLE", &T::LearnEXAMPLE)
        .Family(&T::Learn, Lettered("Learn"));
    for (size_t k = 0; k < kBalloonColours; ++k)
        type.Element(&T::BallonColor, k, Numbered("BallonColor")(static_cast<int>(k)))
            .Element(&T::BallonColorBob, k, Numbered("BallonColorBob")(static_cast<int>(k)));
    // These names share the prefix "Learn" with the family registered above; the suffix "Small" is
    // what keeps the two apart.
    type.Family(&T::LearnSmall, Lettered("Learn", "Small"))
        .Operation("StartEffectSound", &T::StartEffectSound)
        .Operation("StartLearnSound", &T::StartLearnSound)
        .Operation("StartHandAnimation", &T::StartHandAnimation);
}

void LettersControl::OnFirstFrame() {
    lessons::Deactivate(LearnEXAMPLE);
    // BallonToShow counts from 1, so 3 selects index 2. Zero, negative and too large values show
    // no balloon, and the test comes before the cast because a negative number would turn into a
    // huge size_t.
    if (BallonToShow >= 1 && BallonToShow <= static_cast<int>(kBalloonColours)) {
        const size_t k = static_cast<size_t>(BallonToShow - 1);
        lessons::Activate(BallonColor[k]);
        lessons::Activate(BallonColorBob[k]);
    }
    if (auto letter = lessons::LetterIndex(LetterToShow)) {
        lessons::Activate(Learn[*letter]);
        lessons::Activate(LearnSmall[*letter]);
    }
}

// Looks at the active flags afresh on each frame and keeps no record of having reacted, so every
// branch repeats for as long as its object stays hidden.
void LettersControl::OnFrame() {
    if (!lessons::IsActive(BallonGlobal)) {
        lessons::DeactivateIfSet(DisablNextNoonButton);
        lessons::Deactivate(HandToCntrol);
    }
    // A screen without a last balloon leaves the reference empty and skips the final dance. Where
    // it is set, GlobalLettersAnimator must be set too, while the icon's animator may be missing.
    if (!LastBallonGlobal.IsEmpty() && !lessons::IsActive(LastBallonGlobal)) {
        lessons::PlayState(GlobalLettersAnimator, kFinalDanceState);
        lessons::PlayStateIfSet(LearnIconAnimator, kIconDanceState);
    }
    // Last, so a hint the balloons just hid comes back while the button is gone.
    if (!NoonButton.IsEmpty() && !lessons::IsActive(NoonButton)) lessons::Activate(HandToCntrol);
}

void LettersControl::StartEffectSound() {
    lessons::PlayOver(SourceEffect, EffectSound);
}

// Goes by which Learn objects are active now, not by LetterToShow, so a letter switched on by
// something else is heard as well. LearnSmall has no say in it.
void LettersControl::StartLearnSound() {
    lessons::PlayForEachActive(SourceAlphabet, Learn, LearnSound);
}

void LettersControl::StartHandAnimation() {
    lessons::PlayStateIfSet(PrevHandAnimator, kHandHintState);
}

// -------------------------------------------------------- LettersControlClone

void LettersControlClone::Reflect(engine::TypeBuilder<LettersControlClone>& type) {
    type.Field("LetterToShow", &LettersControlClone::LetterToShow)
        .Family(&LettersControlClone::Learn, Lettered("Learn"));
}

// LetterToShow is read this once; a later change has no effect here. The Learn entry of the chosen
// letter is not tested, so the scene must set it.
void LettersControlClone::OnFirstFrame() {
    if (auto letter = lessons::LetterIndex(LetterToShow)) lessons::Activate(Learn[*letter]);
}

// ----------------------------------------------------------- NewLetterControl

void NewLetterControl::Reflect(engine::TypeBuilder<NewLetterControl>& type) {
    type.Field("SourceLearn", &NewLetterControl::SourceLearn)
        .Field("LetterToShow", &NewLetterControl::LetterToShow)
        .Family(&NewLetterControl::Letter_, Lettered("Letter_"))
        .Family(&NewLetterControl::Letter_Sound, Lettered("Letter_Sound"))
        .Operation("StratLearnSound", &NewLetterControl::StratLearnSound);
}

// Empty in two cases: LetterToShow gives no index, or the letter has no object in Letter_. The
// second case silences the letter too, because StratLearnSound asks here first: if Letter_[4] is
// unset, Letter_Sound[4] is not played even when it is set.
std::optional<size_t> NewLetterControl::SelectedLetter() const {
    auto letter = lessons::LetterIndex(LetterToShow);
    if (letter && Letter_[*letter].IsEmpty()) return std::nullopt;
    return letter;
}

void NewLetterControl::ShowLetter() {
    if (auto letter = SelectedLetter()) lessons::Activate(Letter_[*letter]);
}

void NewLetterControl::OnFirstFrame() {
    ShowLetter();
}

// Repeating this on each frame picks up a changed LetterToShow and brings back a letter hidden
// meanwhile. The letter shown before a change is not hidden here.
void NewLetterControl::OnFrame() {
    ShowLetter();
}

void NewLetterControl::StratLearnSound() {
    if (auto letter = SelectedLetter())
        lessons::StopThenPlayIfSet(SourceLearn, Letter_Sound[*letter]);
}

// ------------------------------------------------------------ NewButtonsLearn

void NewButtonsLearn::Reflect(engine::TypeBuilder<NewButtonsLearn>& type) {
    using T = NewButtonsLearn;
    type.Field("SourceLearn", &T::SourceLearn)
        .Field("LetterToShow", &T::LetterToShow)
        .Family(&T::Letter_, Lettered("Letter_"));
    for (size_t i = 0; i < lessons::kLetterCount; ++i) {
        const int n = static_cast<int>(i);
        type.Element(&T::Letter_Sound, i, Lettered("Letter_Sound")(n))
            .Element(&T::Letter_Sound_txt, i, Lettered("Letter_Sound", "_txt")(n))
            .Element(&T::Letter_Sound_Icon, i, Lettered("Letter_Sound", "_Icon")(n));
    }
    type.Operation("StratLearnSound", &T::StratLearnSound)
        .Operation("StratTxtSound", &T::StratTxtSound)
        .Operation("StratIconSound", &T::StratIconSound);
}

// The shared path of the three operations below, which differ only in the array they pass. Unlike
// NewLetterControl it does not ask whether the letter has an object in Letter_, so a clip can play
// without one. When LetterToShow gives no index, SourceLearn is left as it is.
void NewButtonsLearn::PlayLetterClip(
    const std::array<lessons::Clip, lessons::kLetterCount>& clips) {
    if (auto letter = lessons::LetterIndex(LetterToShow))
        lessons::StopThenPlayIfSet(SourceLearn, clips[*letter]);
}

void NewButtonsLearn::StratLearnSound() {
    PlayLetterClip(Letter_Sound);
}

void NewButtonsLearn::StratTxtSound() {
    PlayLetterClip(Letter_Sound_txt);
}

void NewButtonsLearn::StratIconSound() {
    PlayLetterClip(Letter_Sound_Icon);
}
