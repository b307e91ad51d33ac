/*
 * Connects the mixer to an SDL audio device: Open starts the audio subsystem, keeps a share of the
 * mixer and unpauses the device, whose thread then calls Callback for each buffer. The object
 * reaches Callback as userdata, so it must stay in place while the device is open.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "engine/audio/software_mixer.h"
#include "engine/log.h"

namespace platform {

void SdlAudio::Callback(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // A frame is two floats, so 8192 bytes make 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    audio->mixer_->MixFloat(reinterpret_cast<float*>(stream), frames, audio->rate_);
    audio->framesMixed_ += frames;
}

bool SdlAudio::Open(std::shared_ptr<engine::SoftwareMixer> mixer, const SdlAudioOptions& options) {
    Close();
    if (!mixer) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("audio: no sound (") + SDL_GetError() + ")");
        return false;
    }
    audioStarted_ = true;
    mixer_ = std::move(mixer);
    framesMixed_ = 0;
    SDL_AudioSpec want{};
    want.freq = options.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked (the mixer resamples);
    // SDL converts format and channels itself.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        engine::Log::Info(std::string("audio: no sound (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    // SDL opens devices paused, so Callback cannot run before the rate is set.
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
    device_ = 0;
    mixer_.reset();
    // SDL counts subsystem starts, so only a start made by Open is paid back.
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
}

void SdlAudio::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

uint64_t SdlAudio::FramesMixed() const {
    // Without a device no callback can be writing, and there is nothing to lock.
    if (device_ == 0) return framesMixed_;
    SDL_LockAudioDevice(device_);
    uint64_t n = framesMixed_;
    SDL_UnlockAudioDevice(device_);
    return n;
}

}  // namespace platform
