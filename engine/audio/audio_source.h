#pragma once
// A component that plays sounds on its object: its own clip (Play, Pause,
// UnPause, Stop; looped or not) and one-shot clips over whatever plays
// (PlayOneShot). Volume and mute apply to all of its voices at once.
//
// Playback follows engine time: isPlaying() turns false once the clip's
// length has passed since Play (time spent paused not counted), unless the
// clip loops. Rules:
// - Play and PlayOneShot on an object that is not active in the hierarchy
//   are refused with a log line; StepAudio stops the voices of a source
//   whose object went inactive and plays playOnAwake sources when their
//   object becomes active (both within the frame it happened).
// - Pause pauses the voices playing now; voices started while paused play.
//   Play restarts the own clip from its start, unpaused.
// - Stop ends every voice of the source, one-shots too; so does destroying
//   the source or its object.
// - Clip and loop changes apply from the next Play.
// - A copy (instantiation) takes the settings, never the voices.
// - Every voice goes through the sound routing (engine/audio/sound_routing.h):
//   its category switch, its language, its caption.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/object.h"

namespace engine {

class AudioSource final : public ComponentImpl<AudioSource> {
  public:
    static constexpr const char* kTypeName = "AudioSource";

    AudioSource();
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;
    std::string TypeName() const override { return kTypeName; }

    // --- settings: volume 1, not muted, not looped, plays on awake ---
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to 0..1; applies to every voice playing.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // --- playback ---
    // Plays the own clip from its start (a log line when there is none).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays clip once over whatever plays, at volume x volumeScale (0..1).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // The own clip is playing now (not paused, not ended in engine time).
    bool isPlaying() const;
    // Seconds into the own clip while it plays or is paused (looped clips
    // wrap); 0 once it ended or before Play.
    double time() const;
    // Some voice of this source has not ended (paused ones included).
    bool HasVoices() const;

    // Per-frame upkeep, called by StepAudio: activation changes and voices
    // that ended in engine time.
    void StepFrame();

  private:
    // One voice as the source sees it, timed in engine seconds.
    struct VoiceTiming {
        double start = 0;
        double length = 0;
        double pausedTotal = 0;  // seconds spent paused since start
        double pausedAt = 0;
        bool loop = false;
        bool paused = false;
        double Elapsed(double now) const { return (paused ? pausedAt : now) - start - pausedTotal; }
        bool Ended(double now) const { return !loop && !paused && Elapsed(now) >= length; }
    };

    double Now() const;
    VoiceOwner MixerOwner() const { return {voiceId_, path_}; }
    bool HasVoicesAt(double now) const;
    bool CanPlay(const char* operation, const std::shared_ptr<AudioClip>& clip) const;
    void StartVoice(const std::shared_ptr<AudioClip>& asked, float scale, bool oneShot, double now);
    void DropEnded(double now);
    void StopVoices(double now);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;

    // Playback state; never copied. The id is unique in the process (object
    // ids repeat across worlds) and names this source's voices in the mixer.
    uint64_t voiceId_ = 0;
    bool ownActive_ = false;
    VoiceTiming own_;
    std::vector<VoiceTiming> oneShots_;
    const World* world_ = nullptr;  // where the voices started (for the time at destruction)
    std::string path_;              // the object path when the last voice started
    bool wasActive_ = false;
};

}  // namespace engine
