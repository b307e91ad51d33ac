/*
 * Keeps one sound holder alive across scenes and plays its bubble clip; OnCreate has to collect
 * the sources before the effect can sound.
 */
#include "tracing/audio_sources.h"

#include "engine/world.h"
#include "tracing_base/common_util.h"

void AudioSources::Reflect(engine::TypeBuilder<AudioSources>& t) {
    t.Field("bubbleSFX", &AudioSources::bubbleSFX)
        .Operation("PlayBubbleSFX", &AudioSources::PlayBubbleSFX);
}

void AudioSources::OnCreate() {
    if (!instance.Claim(*this)) {
        world().Destroy(gameObject());
        return;
    }
    audioSources.clear();
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>())
        audioSources.emplace_back(source);
    world().KeepAlive(gameObject());
}

void AudioSources::PlayBubbleSFX() {
    // With fewer than two sources, or when the second one is gone, the effect is skipped silently.
    engine::AudioSource* second = audioSources.size() > 1 ? audioSources[1].TryGet() : nullptr;
    if (!bubbleSFX || !second) return;
    CommonUtil::PlayOneShotClipAt(bubbleSFX, {}, second->volume());
}
