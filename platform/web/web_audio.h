#pragma once
// Sound through Web Audio: the engine's own software mixer (the one the
// desktop feeds to its device) fills a script processor node's buffers, so
// voices, one-shots, pauses and volumes behave the same in both builds. The
// browser only starts sound after a tap, so the context is resumed by the
// page's first gesture, and it is suspended while the page is hidden.
#include <memory>
#include <vector>

namespace engine {
class SoftwareMixer;
}

namespace platform {

class WebAudio {
  public:
    ~WebAudio();
    // Makes a software mixer the engine's and starts the node; false (the app
    // plays on silent with the engine's recording mixer) without Web Audio.
    bool Open();
    void Close();

    // Mixes frames of interleaved stereo into the buffer the page reads.
    float* Fill(int frames, int sampleRate);

  private:
    std::shared_ptr<engine::SoftwareMixer> mixer_;
    std::vector<float> buffer_;
};

}  // namespace platform
