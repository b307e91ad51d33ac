#pragma once
// A mixer that plays nothing and records every call: which source (object
// path), what, when (engine time), one-shot or own clip, volume and mute.
// Tests read the events; the headless dump writes them as JSON.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/mixer.h"

namespace engine {

enum class AudioEventKind { Start, Pause, Resume, Stop, Volume };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Start;
    double time = 0;  // engine time
    uint64_t source = 0;
    std::string path;  // the source's object path
    // Start only: clip name and length, one-shot or own clip, looped.
    std::string clip;
    std::string clipPath;  // the clip's asset database path (which language a voice line played in)
    double clipLength = 0;
    bool oneShot = false;
    bool loop = false;
    // Start: the voice's volume (source volume x one-shot scale); Volume: the
    // source's new volume. Both with the source's mute.
    float volume = 1;
    bool muted = false;
};

const char* AudioEventName(AudioEventKind kind);  // "start", "pause", ...

class RecordingMixer final : public Mixer {
  public:
    void Start(const VoiceStart& start) override;
    void Pause(const VoiceOwner& owner, double time) override;
    void Resume(const VoiceOwner& owner, double time) override;
    void Stop(const VoiceOwner& owner, double time) override;
    void SetVolume(const VoiceOwner& owner, float volume, bool muted, double time) override;

    // Every call, oldest first.
    const std::vector<AudioEvent>& Events() const { return events_; }
    // The calls of one kind, optionally only those of the source at path.
    std::vector<AudioEvent> EventsOf(AudioEventKind kind, const std::string& path = "") const;
    // The Start calls (what played), optionally of one source.
    std::vector<AudioEvent> Plays(const std::string& path = "") const {
        return EventsOf(AudioEventKind::Start, path);
    }
    void Clear() { events_.clear(); }
    // [{"time": 0.5, "event": "start", "source": "Canvas/Button", "clip": "ok",
    //   "clipPath": "baked/effects/ok.ogg" (clips from files), "oneShot": true,
    //   "loop": false, "volume": 1, "muted": false}, ...]
    nlohmann::json ToJson() const;

  private:
    void Add(AudioEventKind kind, const VoiceOwner& owner, double time);
    std::vector<AudioEvent> events_;
};

}  // namespace engine
