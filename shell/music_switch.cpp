/*
 * Applies the shared music flag to the scene and plays single clips or shows and hides an object
 * on request. MusicPlay and MusicPause just set the static flag; OnFrame then carries it to the
 * sound category, the music source and the two indicator objects. The other scripts act at once
 * when called and share no state with it.
 */
#include "shell/music_switch.h"

#include "engine/audio/sound_routing.h"
#include "shell/field_names.h"

void Sound_Control::Reflect(engine::TypeBuilder<Sound_Control>& type) {
    type.Field("Music", &Sound_Control::Music)
        .Field("Sound_On", &Sound_Control::Sound_On)
        .Field("Sound_Off", &Sound_Control::Sound_Off)
        .Operation("MusicPlay", &Sound_Control::MusicPlay)
        .Operation("MusicPause", &Sound_Control::MusicPause);
}

void Sound_Control::OnFrame() {
    // A value other than kMusicOn counts as off, so the two indicator objects are never both
    // active after this runs.
    const bool on = SoundCon == kMusicOn;
    // Music clips played on other sources follow the same flag.
    engine::SetCategoryOn(engine::SoundCategory::Music, on);
    Music->SetMute(!on);
    Sound_On->SetActive(on);
    Sound_Off->SetActive(!on);
}

void Music_control::Reflect(engine::TypeBuilder<Music_control>& type) {
    type.Field("SourceMusic", &Music_control::SourceMusic)
        .Field("MusicGame", &Music_control::MusicGame)
        .Operation("StratMusicGame", &Music_control::StratMusicGame);
}

void Music_control::StratMusicGame() {
    SourceMusic->PlayOneShot(MusicGame);
}

template <class T>
void FadeSounds::ReflectFadeSounds(engine::TypeBuilder<T>& type) {
    // FirstUnnumbered names slot 0 FaidEffectSound and slot 1 FaidEffectSound2. The casts turn
    // base members into members of T, as the builder is typed on the subclass.
    type.Field("EffectSound",
               static_cast<decltype(FadeSounds::EffectSound) T::*>(&FadeSounds::EffectSound))
        .Family(static_cast<decltype(FadeSounds::fadeSounds) T::*>(&FadeSounds::fadeSounds),
                shell::FirstUnnumbered("FaidEffectSound"))
        .Operation("StarFaidSound", static_cast<void (T::*)()>(&FadeSounds::StarFaidSound))
        .Operation("StarFaidSound2", static_cast<void (T::*)()>(&FadeSounds::StarFaidSound2));
}
// The template's body is in this source file while the subclasses call it from the header, so each
// one needs an explicit instantiation here. A new subclass without its own line fails to link.
template void FadeSounds::ReflectFadeSounds(engine::TypeBuilder<FaidSound>&);
template void FadeSounds::ReflectFadeSounds(engine::TypeBuilder<NewFaidSound>&);

void PlaySoundMenu::Reflect(engine::TypeBuilder<PlaySoundMenu>& type) {
    type.Field("AudioMenu", &PlaySoundMenu::AudioMenu)
        .Field("Drop1", &PlaySoundMenu::Drop1)
        .Operation("StarDrop1", &PlaySoundMenu::StarDrop1);
}

void PlaySoundMenu::StarDrop1() {
    AudioMenu->PlayOneShot(Drop1);
}

void ObjectSwitch::Switch(bool active) {
    if (auto* object = Mobject.TryGet()) object->SetActive(active);
}

template <class T>
void ObjectSwitch::ReflectSwitch(engine::TypeBuilder<T>& type) {
    // The operations are taken from T because SetMOff and SetMOn exist only in the subclasses,
    // which give them opposite meanings.
    type.Field("Mobject", static_cast<decltype(ObjectSwitch::Mobject) T::*>(&ObjectSwitch::Mobject))
        .Operation("SetMOff", &T::SetMOff)
        .Operation("SetMOn", &T::SetMOn);
}
// Needed for the same reason as the FadeSounds instantiations above.
template void ObjectSwitch::ReflectSwitch(engine::TypeBuilder<SetOff>&);
template void ObjectSwitch::ReflectSwitch(engine::TypeBuilder<SetOffRev>&);
