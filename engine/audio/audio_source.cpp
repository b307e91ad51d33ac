/*
 * Plays clips for one scene object and keeps its own timing record of them, so isPlaying and time
 * are worked out from the world's clock without asking the mixer. Play and PlayOneShot go through
 * CanPlay, DropEnded and StartVoice, which starts the mixer voice and stores a matching
 * VoiceTiming. Play's sound is kept in own_, valid only while ownActive_ is set, and one-shots in
 * oneShots_. Each change has to reach both the records and the mixer. StepFrame ties playback to
 * the object's active state.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_routing.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {
uint64_t NextVoiceId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

AudioSource::AudioSource() : voiceId_(NextVoiceId()) {}

// Copies the settings but not the playback: timings and world_ are left out and the voice id is
// new, so the copy starts with no voices of its own.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentImpl<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      voiceId_(NextVoiceId()) {}

AudioSource::~AudioSource() {
    // The owner may already be half torn down here; use only what was kept.
    if (world_) {
        const double now = world_->time().time;
        if (HasVoicesAt(now)) GetMixer().Stop(MixerOwner(), now);
    }
}

double AudioSource::Now() const {
    if (GameObject* o = Component::Owner()) return o->world().time().time;
    return world_ ? world_->time().time : 0.0;
}

void AudioSource::SetVolume(float volume) {
    // A NaN or infinite volume falls back to the current one, and the next line then returns. 2.0
    // becomes 1.0.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    if (volume == volume_) return;
    volume_ = volume;
    const double now = Now();
    // With nothing running the mixer need not be told; StartVoice passes volume_ and mute_ along
    // with the next voice.
    if (HasVoicesAt(now)) GetMixer().SetVolume(MixerOwner(), volume_, mute_, now);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    const double now = Now();
    if (HasVoicesAt(now)) GetMixer().SetVolume(MixerOwner(), volume_, mute_, now);
}

// StartVoice dereferences the owner and the clip without checks, so it must only be called after
// this has returned true. An inactive object is logged as information, the other refusals as
// errors.
bool AudioSource::CanPlay(const char* operation, const std::shared_ptr<AudioClip>& clip) const {
    GameObject* o = Component::Owner();
    if (!o) {
        Log::Error(std::string("AudioSource.") + operation + ": the source is on no object");
        return false;
    }
    if (!o->activeInHierarchy()) {
        Log::Info(std::string("audio: AudioSource.") + operation + " on inactive object " +
                  o->Path() + " ignored");
        return false;
    }
    if (!clip) {
        Log::Error(std::string("AudioSource.") + operation + " on " + o->Path() + ": no clip");
        return false;
    }
    if (!clip->IsPlayable()) {
        Log::Error(std::string("AudioSource.") + operation + " on " + o->Path() + ": clip '" +
                   clip->name + "' has no playable samples");
        return false;
    }
    return true;
}

void AudioSource::StartVoice(const std::shared_ptr<AudioClip>& asked, float scale, bool oneShot,
                             double now) {
    GameObject& o = *Component::Owner();
    world_ = &o.world();
    path_ = o.Path();
    // The routed clip is the one that sounds, so it goes to the mixer and gives the length. The
    // category is taken from the clip that was asked for.
    const std::shared_ptr<AudioClip> clip = RouteClip(asked);
    VoiceStart start;
    start.owner = MixerOwner();
    start.clip = clip;
    start.volume = volume_;
    // Silent rather than not started: the voice keeps its length for
    // isPlaying and for its caption.
    start.volumeScale = IsCategoryOn(CategoryOf(*asked)) ? scale : 0.0f;
    start.muted = mute_;
    // A one-shot never loops, even on a looping source; otherwise its record would not end by
    // itself.
    start.loop = loop_ && !oneShot;
    start.oneShot = oneShot;
    start.time = now;
    GetMixer().Start(start);

    VoiceTiming t;
    t.start = now;
    t.length = clip->Length();
    t.loop = start.loop;
    // One-shots pile up side by side, whereas own_ has room for one: a second Play replaces the
    // first one's timing.
    if (oneShot) {
        oneShots_.push_back(t);
    } else {
        own_ = t;
        ownActive_ = true;
    }
    NoteVoiceStarted(*this, *asked, *clip);
}

void AudioSource::Play() {
    if (!CanPlay("Play", clip_)) return;
    const double now = Now();
    DropEnded(now);
    StartVoice(clip_, 1.0f, false, now);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!CanPlay("PlayOneShot", clip)) return;
    const double now = Now();
    DropEnded(now);
    const float scale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
    StartVoice(clip, scale, true, now);
}

void AudioSource::Pause() {
    const double now = Now();
    // Ended voices are dropped first so that they are not marked as paused and kept on the books.
    DropEnded(now);
    bool any = false;
    auto pause = [&](VoiceTiming& t) {
        // A voice that is already paused keeps its first pausedAt, so pausing twice does not lose
        // paused time.
        if (t.paused) return;
        t.paused = true;
        t.pausedAt = now;
        any = true;
    };
    if (ownActive_) pause(own_);
    for (VoiceTiming& t : oneShots_) pause(t);
    if (any) GetMixer().Pause(MixerOwner(), now);
}

void AudioSource::UnPause() {
    const double now = Now();
    bool any = false;
    auto resume = [&](VoiceTiming& t) {
        if (!t.paused) return;
        t.paused = false;
        // Paused spans add up over the voice's life: paused at 2 and resumed at 5 adds 3 seconds.
        t.pausedTotal += now - t.pausedAt;
        any = true;
    };
    if (ownActive_) resume(own_);
    for (VoiceTiming& t : oneShots_) resume(t);
    if (any) GetMixer().Resume(MixerOwner(), now);
}

void AudioSource::Stop() {
    StopVoices(Now());
}

void AudioSource::StopVoices(double now) {
    // Asked before the records are cleared; afterwards the answer would be false and the mixer
    // would never be told to stop.
    const bool any = HasVoicesAt(now);
    ownActive_ = false;
    oneShots_.clear();
    if (any) GetMixer().Stop(MixerOwner(), now);
}

bool AudioSource::isPlaying() const {
    return ownActive_ && !own_.paused && !own_.Ended(Now());
}

double AudioSource::time() const {
    if (!ownActive_) return 0.0;
    const double now = Now();
    // The length test also keeps fmod from dividing by zero.
    if (own_.Ended(now) || !(own_.length > 0)) return 0.0;
    // Wraps the position of a looping voice: 5 seconds into a 2-second clip gives 1.
    return std::fmod(std::max(own_.Elapsed(now), 0.0), own_.length);
}

bool AudioSource::HasVoices() const {
    return HasVoicesAt(Now());
}

bool AudioSource::HasVoicesAt(double now) const {
    if (ownActive_ && !own_.Ended(now)) return true;
    for (const VoiceTiming& t : oneShots_)
        if (!t.Ended(now)) return true;
    return false;
}

void AudioSource::DropEnded(double now) {
    if (ownActive_ && own_.Ended(now)) ownActive_ = false;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [now](const VoiceTiming& t) { return t.Ended(now); }),
                    oneShots_.end());
}

// Plays on the frame where the object turns active, and does not restart a clip that is already
// playing. While the object is inactive, voices are stopped on each call.
void AudioSource::StepFrame() {
    GameObject* o = Component::Owner();
    if (!o) return;
    const double now = Now();
    const bool active = o->activeInHierarchy();
    if (!active)
        StopVoices(now);
    else if (!wasActive_ && playOnAwake_ && clip_ && !isPlaying())
        Play();
    // Updated after the test so that the change is seen once. A clip assigned after that frame
    // does not start by itself until the object is turned off and on again.
    wasActive_ = active;
    DropEnded(now);
}

}  // namespace engine
