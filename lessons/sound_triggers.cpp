/*
 * Registers lesson sounds and the operations that play them with the engine's type builder. Each
 * Reflect ties names to the script's source, clips and play methods; a play method then hands one
 * source and its clip, or a whole family of clips, to a helper. The helper chosen decides what a
 * repeated or overlapping request does: cut off the running sound or mix with it. The scripts keep
 * no playback state of their own, so what is heard depends on the source they were given.
 */
#include "lessons/sound_triggers.h"

namespace {

// Plays the clip over what the source plays, when there is a clip.
void PlayOverIfClip(const lessons::SourceRef& source, const lessons::Clip& clip) {
    // The clip is tested before the source is touched, so a script with neither set does nothing,
    // while a clip without a source still ends in MissingReference.
    if (clip) lessons::PlayOver(source, clip);
}

}  // namespace

void AlphabetSound::Reflect(engine::TypeBuilder<AlphabetSound>& type) {
    type.Field("SourceAlphabet", &AlphabetSound::SourceAlphabet)
        .Field("LearnSound", &AlphabetSound::LearnSound)
        .Field("IconLearnSound", &AlphabetSound::IconLearnSound)
        .Operation("StartLearnSound", &AlphabetSound::StartLearnSound)
        .Operation("StartIconLearnSound", &AlphabetSound::StartIconLearnSound);
}

void AlphabetSound::StartLearnSound() {
    PlayOverIfClip(SourceAlphabet, LearnSound);
}

void AlphabetSound::StartIconLearnSound() {
    PlayOverIfClip(SourceAlphabet, IconLearnSound);
}

template <size_t N>
void ItemIconSound<N>::Reflect(engine::TypeBuilder<ItemIconSound>& type) {
    type.Field("SourceAlphabet", &ItemIconSound::SourceAlphabet);
    // Both arrays are registered under the same index because playback pairs them:
    // LearnIconSound[i] belongs to AL[i].
    for (size_t i = 0; i < N; ++i) {
        const int n = static_cast<int>(i);
        type.Element(&ItemIconSound::AL, i, engine::Numbered("AL")(n))
            .Element(&ItemIconSound::LearnIconSound, i, engine::Numbered("LearnIconSound")(n));
    }
    type.Operation("StarLearnIconSound", &ItemIconSound::StarLearnIconSound);
}

template <size_t N>
void ItemIconSound<N>::StarLearnIconSound() {
    // Testing and playing share one pass. With AL[2] and AL[5] active, clips 2 and 5 start in the
    // same call and overlap; an unset AL[3] ends the operation after clip 2 has started.
    lessons::PlayForEachActive(SourceAlphabet, AL, LearnIconSound);
}

// The template bodies live in this source file, so other files can link only against the sizes
// instantiated here; a further size needs its own line.
template class ItemIconSound<26>;
template class ItemIconSound<10>;

void Learn_Sound_1::Reflect(engine::TypeBuilder<Learn_Sound_1>& type) {
    type.Field("SourceLearn", &Learn_Sound_1::SourceLearn)
        .Field("LearnSound", &Learn_Sound_1::LearnSound)
        .Field("LearnIconSound", &Learn_Sound_1::LearnIconSound)
        .Operation("StratLearnSound", &Learn_Sound_1::StratLearnSound)
        .Operation("StratIconLearnSound", &Learn_Sound_1::StratIconLearnSound);
}

void Learn_Sound_1::StratLearnSound() {
    // Both operations share SourceLearn, so starting one cuts off the other as well as a repeat of
    // itself.
    lessons::StopThenPlayIfSet(SourceLearn, LearnSound);
}

void Learn_Sound_1::StratIconLearnSound() {
    lessons::StopThenPlayIfSet(SourceLearn, LearnIconSound);
}

void NewButtonLearnSound::Reflect(engine::TypeBuilder<NewButtonLearnSound>& type) {
    type.Field("SourceSound", &NewButtonLearnSound::SourceSound)
        .Field("LearnSound1", &NewButtonLearnSound::LearnSound1)
        .Field("LearnSound2", &NewButtonLearnSound::LearnSound2)
        .Operation("StartLearnSound1", &NewButtonLearnSound::StartLearnSound1)
        .Operation("StartLearnSound2", &NewButtonLearnSound::StartLearnSound2);
}

void NewButtonLearnSound::StartLearnSound1() {
    lessons::StopThenPlayIfSet(SourceSound, LearnSound1);
}

void NewButtonLearnSound::StartLearnSound2() {
    lessons::StopThenPlayIfSet(SourceSound, LearnSound2);
}

void Sound_Learn_Control::Reflect(engine::TypeBuilder<Sound_Learn_Control>& type) {
    using T = Sound_Learn_Control;
    type.Field("SourceLearn", &T::SourceLearn)
        .Field("SourceLearn2", &T::SourceLearn2)
        .Field("LearnSound", &T::LearnSound)
        .Field("LearnIcone", &T::LearnIcone)
        .Field("Effect_SOUND", &T::Effect_SOUND)
        .Field("LearnIconeSound", &T::LearnIconeSound)
        .Operation("StratLearnSound", &T::StratLearnSound)
        .Operation("StratLearnIcone", &T::StratLearnIcone)
        .Operation("StratLearnIconeSound", &T::StratLearnIconeSound)
        .Operation("Strat_Effect_SOUND", &T::Strat_Effect_SOUND);
}

void Sound_Learn_Control::StratLearnSound() {
    // Nothing is stopped first, so this clip and LearnIcone can sound together on SourceLearn.
    lessons::PlayOver(SourceLearn, LearnSound);
}

void Sound_Learn_Control::StratLearnIcone() {
    lessons::PlayOver(SourceLearn, LearnIcone);
}

void Sound_Learn_Control::StratLearnIconeSound() {
    // Needs only SourceLearn2; an unset SourceLearn does not affect it.
    lessons::PlayOver(SourceLearn2, LearnIconeSound);
}

void Sound_Learn_Control::Strat_Effect_SOUND() {
    lessons::PlayOver(SourceLearn2, Effect_SOUND);
}
