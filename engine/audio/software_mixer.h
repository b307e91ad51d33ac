#pragma once
// A mixer that mixes every playing voice into interleaved stereo PCM for a
// device backend to pull.
//
// Threads: this is the one place where another thread touches engine data.
// Source calls (Start, Pause, ...) come from the main thread; a device
// backend calls MixFloat / MixInt16 from its audio callback. Both sides take
// one small mutex for the whole call, so a mix sees whole changes only. The
// mix side reads the voice table and the clips' samples (clips never change
// once made), never allocates, frees, logs or calls back into the engine: a
// voice that reaches its end is only marked finished, and its clip is let go
// on the main thread when the slot is reused or the source stops.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

class SoftwareMixer final : public Mixer {
  public:
    static constexpr size_t kDefaultMaxVoices = 32;
    // Voices past maxVoices are dropped with a log line.
    explicit SoftwareMixer(size_t maxVoices = kDefaultMaxVoices);

    // --- main thread ---
    void Start(const VoiceStart& start) override;
    void Pause(const VoiceOwner& owner, double time) override;
    void Resume(const VoiceOwner& owner, double time) override;
    void Stop(const VoiceOwner& owner, double time) override;
    void SetVolume(const VoiceOwner& owner, float volume, bool muted, double time) override;
    // Voices that still have samples to play (paused ones included).
    size_t ActiveVoices() const;

    // --- audio thread ---
    // Fills frames of interleaved stereo (L R L R ...) at sampleRate; silence
    // where nothing plays. Clips of other rates are resampled linearly; mono
    // clips go to both channels. Output is clamped to [-1, 1].
    void MixFloat(float* out, size_t frames, int sampleRate);
    // The same as 16-bit samples (full scale 32768, clamped).
    void MixInt16(int16_t* out, size_t frames, int sampleRate);

  private:
    struct Voice {
        bool used = false;      // holds a clip; only the main thread clears it
        bool finished = false;  // played to its end; the slot may be reused
        bool paused = false;
        bool oneShot = false;
        bool loop = false;
        bool muted = false;
        uint64_t source = 0;
        float volume = 1;
        float scale = 1;
        std::shared_ptr<const AudioClip> clip;
        // Copied from the clip so the mix touches nothing but this struct and the samples.
        const int16_t* data = nullptr;
        size_t frames = 0;
        int channels = 1;
        int rate = 0;
        double position = 0;  // in clip frames
    };

    void MixLocked(float* out, size_t frames, int sampleRate);
    static void MixVoice(Voice& v, float* out, size_t frames, int sampleRate);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;  // sized once; never resized, so the mix never allocates
};

}  // namespace engine
