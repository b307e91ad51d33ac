#pragma once
// What audio sources tell the sound backend. Every call comes from the main
// thread, inside a frame, with the engine time it happened at. A source owns
// at most one voice of its own clip (Play replaces it) plus any number of
// one-shot voices (PlayOneShot adds one); pause, resume, stop and volume
// apply to all voices of the source. Voices of clips that are not looped end
// by themselves; nobody is told.
//
// Backends: RecordingMixer (records, for tests and the headless dump; the
// default), SoftwareMixer (mixes PCM for a device backend to pull).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

// Which source a call is about: an id unique in the process, and its object
// path (for records and logs) as it was when the source last started a voice.
struct VoiceOwner {
    uint64_t id = 0;
    std::string path;
};

struct VoiceStart {
    VoiceOwner owner;
    std::shared_ptr<const AudioClip> clip;  // never null, always playable
    float volume = 1;                       // the source's volume, 0..1
    float volumeScale = 1;                  // one-shots: their own scale, 0..1; 1 for the own clip
    bool muted = false;                     // the source's mute
    bool loop = false;                      // own clip only; one-shots never loop
    bool oneShot = false;
    double time = 0;  // engine time
};

class Mixer {
  public:
    virtual ~Mixer() = default;
    // A voice begins at the clip's start (own clip: replacing the source's previous one).
    virtual void Start(const VoiceStart& start) = 0;
    // Pauses the voices the source has now; later voices start unpaused.
    virtual void Pause(const VoiceOwner& owner, double time) = 0;
    // Resumes the paused voices of the source where they were.
    virtual void Resume(const VoiceOwner& owner, double time) = 0;
    // Ends every voice of the source (also sent when the source is destroyed).
    virtual void Stop(const VoiceOwner& owner, double time) = 0;
    // The source's volume (0..1) or mute changed; applies to all its voices.
    virtual void SetVolume(const VoiceOwner& owner, float volume, bool muted, double time) = 0;
};

// The mixer sources talk to. Set by the app before any source plays (a
// change does not move voices already started); null restores a fresh
// RecordingMixer, which is also what a process starts with.
void SetMixer(std::shared_ptr<Mixer> mixer);
Mixer& GetMixer();
std::shared_ptr<Mixer> GetMixerShared();

}  // namespace engine
