#pragma once
// Plays the engine's software mixer on an SDL audio device. The device's
// thread pulls interleaved stereo float samples from the mixer (see
// engine/audio/software_mixer.h for what it may touch). SDL_AUDIODRIVER picks
// the driver ("dummy" plays nothing, "disk" writes the samples to a file).
// When no device opens, one line goes to the log and the app runs silent.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class SoftwareMixer;
}

namespace platform {

struct SdlAudioOptions {
    int sampleRate = 48000;
    int bufferFrames = 1024;  // per callback: latency against the risk of gaps
};

class SdlAudio {
  public:
    SdlAudio() = default;
    ~SdlAudio() { Close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device and starts pulling from the mixer; false (one
    // log line, nothing else) when there is no device.
    bool Open(std::shared_ptr<engine::SoftwareMixer> mixer, const SdlAudioOptions& options = {});
    // Stops the device thread, then lets go of the mixer.
    void Close();
    bool IsOpen() const { return device_ != 0; }
    // Holds the device still (app in the background) or lets it play again.
    void SetPaused(bool paused);
    int SampleRate() const { return rate_; }
    // Frames handed to the device so far (read from the main thread).
    uint64_t FramesMixed() const;

  private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    bool audioStarted_ = false;
    int rate_ = 0;
    std::shared_ptr<engine::SoftwareMixer> mixer_;
    uint64_t framesMixed_ = 0;  // written by the device thread under SDL's device lock
};

}  // namespace platform
