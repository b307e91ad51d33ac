/*
 * Turns each mixer call into one AudioEvent at the end of events_, and reads that list back as
 * filtered copies or as JSON. Every call goes through Add, which fills the fields all kinds share;
 * Start and SetVolume then complete the event just appended. No voice state is kept, so a Pause or
 * Stop is recorded even when nothing plays.
 */
#include "engine/audio/recording_mixer.h"

#include <nlohmann/json.hpp>

namespace engine {

const char* AudioEventName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Start:
            return "start";
        case AudioEventKind::Pause:
            return "pause";
        case AudioEventKind::Resume:
            return "resume";
        case AudioEventKind::Stop:
            return "stop";
        case AudioEventKind::Volume:
            return "volume";
    }
    // Reached only by a value outside the enum.
    return "?";
}

void RecordingMixer::Add(AudioEventKind kind, const VoiceOwner& owner, double time) {
    AudioEvent e;
    e.kind = kind;
    e.time = time;
    e.source = owner.id;
    e.path = owner.path;
    events_.push_back(std::move(e));
}

void RecordingMixer::Start(const VoiceStart& start) {
    Add(AudioEventKind::Start, start.owner, start.time);
    // Points into events_, so it holds only until the next Add; a null clip leaves the clip fields
    // empty.
    AudioEvent& e = events_.back();
    if (start.clip) {
        e.clip = start.clip->name;
        e.clipPath = start.clip->databasePath;
        e.clipLength = start.clip->Length();
    }
    e.oneShot = start.oneShot;
    e.loop = start.loop;
    // A source at 0.5 playing a one-shot at scale 0.5 is recorded as 0.25, whereas a Volume event
    // holds the source's volume alone.
    e.volume = start.volume * start.volumeScale;
    e.muted = start.muted;
}

void RecordingMixer::Pause(const VoiceOwner& owner, double time) {
    Add(AudioEventKind::Pause, owner, time);
}

void RecordingMixer::Resume(const VoiceOwner& owner, double time) {
    Add(AudioEventKind::Resume, owner, time);
}

void RecordingMixer::Stop(const VoiceOwner& owner, double time) {
    Add(AudioEventKind::Stop, owner, time);
}

void RecordingMixer::SetVolume(const VoiceOwner& owner, float volume, bool muted, double time) {
    Add(AudioEventKind::Volume, owner, time);
    events_.back().volume = volume;
    events_.back().muted = muted;
}

// Returns copies, which stay valid after Clear; an empty path matches every source.
std::vector<AudioEvent> RecordingMixer::EventsOf(AudioEventKind kind,
                                                 const std::string& path) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.kind == kind && (path.empty() || e.path == path)) out.push_back(e);
    return out;
}

nlohmann::json RecordingMixer::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : events_) {
        nlohmann::json j = {
            {"time", e.time}, {"event", AudioEventName(e.kind)}, {"source", e.path}};
        if (e.kind == AudioEventKind::Start) {
            j["clip"] = e.clip;
            // The key is left out, not written empty, when the clip has no database path.
            if (!e.clipPath.empty()) j["clipPath"] = e.clipPath;
            j["oneShot"] = e.oneShot;
            j["loop"] = e.loop;
        }
        if (e.kind == AudioEventKind::Start || e.kind == AudioEventKind::Volume) {
            j["volume"] = e.volume;
            j["muted"] = e.muted;
        }
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace engine
