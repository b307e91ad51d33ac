/*
 * Ties the triggers' members to the text names that scenes use, and holds the operations that need
 * more than a single one-shot call. A member can be renamed freely as long as its text name stays
 * the same. The triggers share no state: an operation works only on its own component's
 * references. Optional references go through TryGet and are skipped when empty.
 */
#include "shell/small_triggers.h"

#include "shell/field_names.h"

void PlayKidAnim::Reflect(engine::TypeBuilder<PlayKidAnim>& type) {
    type.Field("KidAnimtor", &PlayKidAnim::KidAnimtor)
        .Operation("StarKidAnim", &PlayKidAnim::StarKidAnim);
}

void PlayKidAnim::StarKidAnim() {
    // No empty check here, so KidAnimtor must be set before the operation runs.
    KidAnimtor->Play("KidTalking");
}

void Animation_Sound::Reflect(engine::TypeBuilder<Animation_Sound>& type) {
    type.Family(&Animation_Sound::SourceSound, engine::Numbered("SourceSound"))
        .Family(&Animation_Sound::Sound, engine::Numbered("Sound"))
        .Operation("StratSound1", &Animation_Sound::StratSound1)
        .Operation("StratSound2", &Animation_Sound::StratSound2)
        .Operation("StratSound3", &Animation_Sound::StratSound3);
}

void Animation_Sound::Restart(size_t which) {
    // which is one lower than the number in the operation's name: StratSound2 passes 1 and uses
    // the second source with the second clip.
    engine::AudioSource* source = SourceSound[which].TryGet();
    if (!source) return;
    // PlayOneShot layers over what is playing, so without the stop a quick second trigger would
    // sound on top of the first.
    source->Stop();
    source->PlayOneShot(Sound[which]);
}

void End_Disable::Reflect(engine::TypeBuilder<End_Disable>& type) {
    type.Field("ToDisable", &End_Disable::ToDisable)
        .Operation("Disable_Me", &End_Disable::Disable_Me);
}

void End_Disable::Disable_Me() {
    if (auto* object = ToDisable.TryGet()) object->SetActive(false);
}

void Hide_Box::Reflect(engine::TypeBuilder<Hide_Box>& type) {
    type.Field("Button_Box", &Hide_Box::Button_Box)
        .Field("Box_Shdow", &Hide_Box::Box_Shdow)
        .Operation("Hide_box", &Hide_Box::Hide_box);
}

// Hides again each frame, so an object switched on elsewhere does not stay visible.
void Hide_Box::OnFrame() {
    if (auto* box = Button_Box.TryGet()) box->SetActive(false);
    if (auto* shadow = Box_Shdow.TryGet()) shadow->SetActive(false);
}

void EffectSoundToPlay::Reflect(engine::TypeBuilder<EffectSoundToPlay>& type) {
    // The text names spell PLay with a capital L, unlike the member, and only the first goes
    // without a number.
    type.Field("AudioSourceEffect", &EffectSoundToPlay::AudioSourceEffect)
        .Family(&EffectSoundToPlay::effectSounds, shell::FirstUnnumbered("EffectSoundToPLay"))
        .Operation("StartEffectSound", &EffectSoundToPlay::StartEffectSound)
        .Operation("StartEffectSound2", &EffectSoundToPlay::StartEffectSound2)
        .Operation("StartEffectSound3", &EffectSoundToPlay::StartEffectSound3);
}

void PlayNextSound::Reflect(engine::TypeBuilder<PlayNextSound>& type) {
    type.Field("AudioSourceEffect", &PlayNextSound::AudioSourceEffect)
        .Field("NextSound", &PlayNextSound::NextSound)
        .Operation("StartNextSound", &PlayNextSound::StartNextSound);
}

void PlaySound::Reflect(engine::TypeBuilder<PlaySound>& type) {
    type.Field("AudioS", &PlaySound::AudioS)
        .Field("BlowingUp", &PlaySound::BlowingUp)
        .Field("BallonPop", &PlaySound::BallonPop)
        .Operation("StarBlowingUp", &PlaySound::StarBlowingUp)
        .Operation("StarBallonPop", &PlaySound::StarBallonPop);
}

void WinSound::Reflect(engine::TypeBuilder<WinSound>& type) {
    type.Field("AudioS", &WinSound::AudioS)
        .Field("OkWinSound", &WinSound::OkWinSound)
        .Field("StarsSound", &WinSound::StarsSound)
        .Operation("StartOkWinSound", &WinSound::StartOkWinSound)
        .Operation("StartStarsSound", &WinSound::StartStarsSound);
}
