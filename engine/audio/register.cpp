/*
 * Connects the audio code to the engine's registries and frame loop. RegisterAudioComponents adds
 * the loader for clip assets and the AudioSource component, whose settings pass through its own
 * setters; StepAudio then gives each source its upkeep once per call.
 */
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/scene/component_builder.h"
#include "engine/world.h"

namespace engine {
namespace {

void DumpAudioSource(const AudioSource& source, nlohmann::json& out) {
    // The key is present even without a clip, as JSON null, so dumps keep the same shape.
    out["clip"] = source.clip() ? nlohmann::json(source.clip()->name) : nlohmann::json();
    out["isPlaying"] = source.isPlaying();
    out["volume"] = source.volume();
    out["mute"] = source.mute();
}

}  // namespace

void RegisterAudioComponents() {
    AssetTypes::Get().Add(
        {AudioClip::kAssetType, [](const std::string& fullPath, std::string& error) {
             // A failed load stays null through the conversion to Asset, with error already
             // filled.
             return std::shared_ptr<Asset>(LoadClipFile(fullPath, error));
         }});
    ComponentTypes::Get().Add(
        ComponentBuilder<AudioSource>(AudioSource::kTypeName)
            .AssetSetter<AudioClip>(
                "clip",
                [](AudioSource& s, std::shared_ptr<AudioClip> clip) { s.SetClip(std::move(clip)); },
                false, true)
            // A loudness past either end is most likely a slip of the author's: the
            // nearest possible loudness is kept, with a warning, rather than none.
            .Setter("volume", &AudioSource::SetVolume, Between(0, 1, ValueRange::Outside::Clamp))
            .Setter("mute", &AudioSource::SetMute)
            .Setter("loop", &AudioSource::SetLoop)
            .Setter("playOnAwake", &AudioSource::SetPlayOnAwake)
            .Dump(DumpAudioSource)
            .Build());
}

void StepAudio(World& world, float) {
    world.ForEachObjectWith(ComponentTypeBitOf<AudioSource>(), [](GameObject& o) {
        // One object may carry several sources, and each is stepped; the float argument is not
        // used.
        for (AudioSource* source : o.GetComponents<AudioSource>()) source->StepFrame();
    });
}

}  // namespace engine
