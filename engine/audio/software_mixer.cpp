/*
 * Keeps a fixed table of voices that source calls change and the mix calls play, all under one
 * mutex. Start copies what the mix needs from a clip into a slot. MixFloat and MixInt16 go through
 * MixLocked, which clears the buffer, lets MixVoice add each running voice and then clamps the
 * sum. MixVoice moves a voice's position and marks its end; the slot keeps its clip until Start
 * reuses it or Stop clears it.
 */
#include "engine/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {
// Scales a 16-bit sample to the float range: -32768 becomes -1.0 and 16384 becomes 0.5.
constexpr float kFromInt16 = 1.0f / 32768.0f;
constexpr size_t kChunkFrames = 256;
}  // namespace

// At least one slot is made even when zero is asked for.
SoftwareMixer::SoftwareMixer(size_t maxVoices) : voices_(std::max<size_t>(maxVoices, 1)) {}

void SoftwareMixer::Start(const VoiceStart& start) {
    if (!start.clip || !start.clip->IsPlayable()) return;
    std::shared_ptr<const AudioClip> released;  // let go after unlocking
    bool dropped = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Voice* slot = nullptr;
        // A source has at most one voice that isn't a one-shot, so starting again takes over its
        // slot and plays from the beginning. One-shots skip this search and may overlap.
        if (!start.oneShot) {
            for (Voice& v : voices_)
                if (v.used && !v.oneShot && v.source == start.owner.id) slot = &v;
        }
        if (!slot) {
            for (Voice& v : voices_)
                if (!v.used || v.finished) {
                    slot = &v;
                    break;
                }
        }
        if (slot) {
            // Moving the old clip out first keeps the assignment below from dropping its last
            // reference under the lock, where freeing the samples would hold up the mix.
            released = std::move(slot->clip);
            const AudioClip& clip = *start.clip;
            Voice v;
            v.used = true;
            v.oneShot = start.oneShot;
            // A one-shot never loops, so it reaches its end and its slot becomes reusable.
            v.loop = start.loop && !start.oneShot;
            v.muted = start.muted;
            v.source = start.owner.id;
            v.volume = start.volume;
            v.scale = start.volumeScale;
            v.clip = start.clip;
            v.data = clip.samples.data();
            v.frames = clip.Frames();
            v.channels = clip.channels;
            v.rate = clip.sampleRate;
            *slot = std::move(v);
        } else {
            dropped = true;
        }
    }
    // Logged after unlocking so that the mix never waits for the log. Reading the table's size
    // here needs no lock because it stays fixed.
    if (dropped)
        Log::Info("audio: all " + std::to_string(voices_.size()) + " voices busy, dropped '" +
                  start.clip->name + "' on " + start.owner.path);
}

void SoftwareMixer::Pause(const VoiceOwner& owner, double) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_)
        if (v.used && v.source == owner.id) v.paused = true;
}

void SoftwareMixer::Resume(const VoiceOwner& owner, double) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_)
        if (v.used && v.source == owner.id) v.paused = false;
}

void SoftwareMixer::Stop(const VoiceOwner& owner, double) {
    // Declared before the lock, so it is destroyed after the unlock and the clips are released
    // outside the mutex.
    std::vector<std::shared_ptr<const AudioClip>> released;
    std::lock_guard<std::mutex> lock(mutex_);
    // No break here: one source may hold several one-shots besides its main voice, and all of them
    // stop.
    for (Voice& v : voices_)
        if (v.used && v.source == owner.id) {
            released.push_back(std::move(v.clip));
            v = Voice{};
        }
}

void SoftwareMixer::SetVolume(const VoiceOwner& owner, float volume, bool muted, double) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_)
        if (v.used && v.source == owner.id) {
            // The start's volume scale stays as it was, so a one-shot keeps its own loudness
            // relative to the source.
            v.volume = volume;
            v.muted = muted;
        }
}

size_t SoftwareMixer::ActiveVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const Voice& v : voices_)
        if (v.used && !v.finished) ++n;
    return n;
}

void SoftwareMixer::MixVoice(Voice& v, float* out, size_t frames, int sampleRate) {
    // Clip frames passed per output frame: a 22050 Hz clip mixed at 44100 Hz moves 0.5 each time,
    // so every second output frame falls between two samples.
    const double step = double(v.rate) / double(sampleRate);
    const double length = double(v.frames);
    const float gain = v.muted ? 0.0f : v.volume * v.scale * kFromInt16;
    if (gain == 0.0f) {
        // Silent voices still move on, so unmuting resumes where they would be.
        v.position += step * double(frames);
        if (v.position >= length) {
            if (v.loop)
                v.position = std::fmod(v.position, length);
            else
                v.finished = true;
        }
        return;
    }
    const int16_t* data = v.data;
    // Needs a clip of at least one frame, as zero would wrap to a huge index.
    const size_t last = v.frames - 1;
    const bool stereo = v.channels == 2;
    for (size_t i = 0; i < frames; ++i) {
        // Position 2.5 blends frames 2 and 3 half and half: samples 100 and 200 give 150.
        const auto i0 = static_cast<size_t>(v.position);
        const float frac = float(v.position - double(i0));
        // The frame after the last is the first when looping, else the last again.
        const size_t i1 = i0 < last ? i0 + 1 : (v.loop ? 0 : last);
        float left, right;
        if (stereo) {
            left = float(data[2 * i0]) + (float(data[2 * i1]) - float(data[2 * i0])) * frac;
            right = float(data[2 * i0 + 1]) +
                    (float(data[2 * i1 + 1]) - float(data[2 * i0 + 1])) * frac;
        } else {
            left = right = float(data[i0]) + (float(data[i1]) - float(data[i0])) * frac;
        }
        // Added, not assigned, because earlier voices have already written to this buffer.
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
        v.position += step;
        if (v.position >= length) {
            if (v.loop) {
                // Keeps the part past the end so the loop stays in time: with length 4, position
                // 4.5 goes on at 0.5. The remainder also covers a step longer than the whole clip.
                v.position = std::fmod(v.position, length);
            } else {
                v.finished = true;
                return;
            }
        }
    }
}

// The caller must hold mutex_. A rate of zero or less gives silence and leaves voices where they
// are, which also keeps MixVoice from dividing by zero. Paused voices are skipped and so keep
// their position.
void SoftwareMixer::MixLocked(float* out, size_t frames, int sampleRate) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (sampleRate <= 0) return;
    for (Voice& v : voices_)
        if (v.used && !v.finished && !v.paused) MixVoice(v, out, frames, sampleRate);
    // Clamped once after all voices are summed, so loud voices can still cancel each other out
    // before the limit applies.
    for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SoftwareMixer::MixFloat(float* out, size_t frames, int sampleRate) {
    std::lock_guard<std::mutex> lock(mutex_);
    MixLocked(out, frames, sampleRate);
}

void SoftwareMixer::MixInt16(int16_t* out, size_t frames, int sampleRate) {
    float chunk[2 * kChunkFrames];
    // Held across all chunks, so a source call can't land in the middle of one buffer.
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(kChunkFrames, frames - done);
        MixLocked(chunk, n, sampleRate);
        // Full scale 1.0 gives 32768, one more than int16_t holds, so it is clamped to 32767; -1.0
        // fits exactly as -32768.
        for (size_t i = 0; i < 2 * n; ++i)
            out[2 * done + i] =
                static_cast<int16_t>(std::clamp(std::lrint(chunk[i] * 32768.0f), -32768L, 32767L));
        done += n;
    }
}

}  // namespace engine
