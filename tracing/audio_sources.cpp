#include "tracing/audio_sources.h"

#include "engine/world.h"
#include "tracing_base/common_util.h"

void AudioSources::Reflect(engine::TypeBuilder<AudioSources>& t) {
    t.Field("bubbleSFX", &AudioSources::bubbleSFX)
        .Operation("PlayBubbleSFX", &AudioSources::PlayBubbleSFX);
}

AudioSources::~AudioSources() {
    if (instance == this) instance = nullptr;
}

void AudioSources::OnCreate() {
    if (instance) {
        world().Destroy(gameObject());
        return;
    }
    instance = this;
    audioSources.clear();
    for (engine::AudioSource* source : gameObject().GetComponents<engine::AudioSource>())
        audioSources.emplace_back(source);
    world().KeepAlive(gameObject());
}

void AudioSources::PlayBubbleSFX() {
    engine::AudioSource* second = audioSources.size() > 1 ? audioSources[1].TryGet() : nullptr;
    if (!bubbleSFX || !second) return;
    CommonUtil::PlayOneShotClipAt(bubbleSFX, {}, second->volume());
}
