#pragma once
// The sound holder that lives across scenes: the audio sources of its object
// (the second one speaks the shape names and plays the effects).
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/instance_slot.h"
#include "engine/reflect.h"

class AudioSources : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<AudioSources>& t);

    // The first holder registers and survives scene changes; later ones remove themselves.
    void OnCreate() override;
    // bubbleSFX once at the origin with the second source's volume.
    void PlayBubbleSFX();

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::shared_ptr<engine::AudioClip> bubbleSFX;

    static inline engine::InstanceSlot<AudioSources> instance;
};
