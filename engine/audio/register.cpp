#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/scene/component_types.h"
#include "engine/scene/json_values.h"
#include "engine/world.h"

namespace engine {
namespace {

void ReadClip(AudioSource& source, const nlohmann::json& value, SceneContext& ctx) {
    if (value.is_null()) {
        source.SetClip(nullptr);
        return;
    }
    std::string path;
    if (!value.is_object() || value.size() != 1 || !value.contains("clip") ||
        !ReadString(value["clip"], path)) {
        ctx.Warn("AudioSource: 'clip' must be {\"clip\": path}");
        return;
    }
    std::shared_ptr<Asset> asset = ctx.LoadAsset(AudioClip::kAssetType, path);
    auto clip = std::dynamic_pointer_cast<AudioClip>(asset);
    if (asset && !clip) ctx.Warn("AudioSource: '" + path + "' is not an audio clip");
    source.SetClip(std::move(clip));
}

void ReadBoolKey(const std::string& key, const nlohmann::json& value, SceneContext& ctx,
                 void (AudioSource::*set)(bool), AudioSource& source) {
    bool b = false;
    if (ReadBool(value, b))
        (source.*set)(b);
    else
        ctx.Warn("AudioSource: '" + key + "' must be true or false");
}

void ReadAudioSource(Component& component, const nlohmann::json& j, SceneContext& ctx) {
    auto& source = static_cast<AudioSource&>(component);
    if (!j.is_object()) {
        ctx.Warn("AudioSource: expected an object");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        if (key == "clip") {
            ReadClip(source, value, ctx);
        } else if (key == "volume") {
            float v = 1;
            if (!ReadFloat(value, v)) {
                ctx.Warn("AudioSource: 'volume' must be a number");
                continue;
            }
            if (v < 0 || v > 1) ctx.Warn("AudioSource: 'volume' outside 0..1, clamped");
            source.SetVolume(v);
        } else if (key == "mute") {
            ReadBoolKey(key, value, ctx, &AudioSource::SetMute, source);
        } else if (key == "loop") {
            ReadBoolKey(key, value, ctx, &AudioSource::SetLoop, source);
        } else if (key == "playOnAwake") {
            ReadBoolKey(key, value, ctx, &AudioSource::SetPlayOnAwake, source);
        } else {
            ctx.Warn("AudioSource: unknown key '" + key + "'");
        }
    }
}

void DumpAudioSource(const Component& component, nlohmann::json& out) {
    const auto& source = static_cast<const AudioSource&>(component);
    out["clip"] = source.clip() ? nlohmann::json(source.clip()->name) : nlohmann::json();
    out["isPlaying"] = source.isPlaying();
    out["volume"] = source.volume();
    out["mute"] = source.mute();
}

}  // namespace

void RegisterAudioComponents() {
    AssetTypes::Get().Add(
        {AudioClip::kAssetType, [](const std::string& fullPath, std::string& error) {
             return std::shared_ptr<Asset>(LoadWavFile(fullPath, error));
         }});
    ComponentTypes::Get().Add({AudioSource::kTypeName,
                               [] { return std::make_unique<AudioSource>(); }, ReadAudioSource,
                               DumpAudioSource});
}

void StepAudio(World& world, float) {
    world.ForEachObject([](GameObject& o) {
        for (AudioSource* source : o.GetComponents<AudioSource>()) source->StepFrame();
    });
}

}  // namespace engine
