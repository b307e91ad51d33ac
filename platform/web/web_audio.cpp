/*
 * Lets the browser pull sound when it needs it: the script processor node's callback calls
 * kids_audio_fill, which has the open WebAudio mix into its own buffer and returns the address for
 * the page to copy from. gAudio leads from that C function to the object, so one WebAudio at a
 * time is heard. Open prepares the buffer and mixer before the node exists, and Close takes the
 * node down before letting go of them.
 */
#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include "engine/audio/software_mixer.h"
#include "engine/log.h"

namespace {
platform::WebAudio* gAudio = nullptr;

// clang-format off
EM_JS(int, kids_audio_open, (int frames), {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var ctx = new Ctx();
    var node = ctx.createScriptProcessor(frames, 0, 2);
    node.onaudioprocess = function(ev) {
        var out = ev.outputBuffer;
        var n = out.length;
        // The address counts bytes while HEAPF32 is indexed by 4-byte floats, hence the shift:
        // byte 4096 is index 1024.
        var ptr = Module._kids_audio_fill(n, out.sampleRate) >> 2;
        var left = out.getChannelData(0), right = out.getChannelData(1);
        // Read after the fill call, because mixing may grow the heap where growth is enabled,
        // which leaves an older view detached.
        var heap = HEAPF32;
        for (var i = 0; i < n; ++i) {
            left[i] = heap[ptr + 2 * i];
            right[i] = heap[ptr + 2 * i + 1];
        }
    };
    node.connect(ctx.destination);
    Module.kidsAudio = {ctx: ctx, node: node};
    var resume = function() { if (ctx.state !== "running") ctx.resume(); };
    ["pointerdown", "touchend", "keydown"].forEach(function(name) {
        window.addEventListener(name, resume, true);
    });
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") ctx.suspend(); else resume();
    });
    return 1;
});
EM_JS(void, kids_audio_close, (), {
    var a = Module.kidsAudio;
    if (!a) return;
    a.node.disconnect();
    a.ctx.close();
    Module.kidsAudio = null;
});
// clang-format on

// Large enough not to break up on a busy phone, small enough that a tap's
// sound follows the tap (about 46 ms at 44.1 kHz).
constexpr int kNodeFrames = 2048;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE float* kids_audio_fill(int frames, int sampleRate) {
    static float silence[2 * kNodeFrames] = {};
    // Before Open has finished and after Close there is no object to mix, so the page gets zeros.
    if (!gAudio || frames > kNodeFrames) return silence;
    return gAudio->Fill(frames, sampleRate);
}

namespace platform {

WebAudio::~WebAudio() {
    Close();
}

bool WebAudio::Open() {
    Close();
    buffer_.assign(2 * kNodeFrames, 0.0f);
    mixer_ = std::make_shared<engine::SoftwareMixer>();
    if (!kids_audio_open(kNodeFrames)) {
        engine::Log::Error("no Web Audio in this browser: the game plays without sound");
        mixer_.reset();
        return false;
    }
    // Handed over only once the node exists, so a failed open never gives the engine a mixer that
    // nothing drains.
    engine::SetMixer(mixer_);
    gAudio = this;
    return true;
}

void WebAudio::Close() {
    // A set mixer_ means open, so a second Close, or one after a failed Open, does nothing.
    if (!mixer_) return;
    kids_audio_close();
    // A mixer that someone else has set since Open is left in place.
    if (engine::GetMixerShared() == mixer_) engine::SetMixer(nullptr);
    mixer_.reset();
    gAudio = nullptr;
}

float* WebAudio::Fill(int frames, int sampleRate) {
    mixer_->MixFloat(buffer_.data(), static_cast<size_t>(frames), sampleRate);
    return buffer_.data();
}

}  // namespace platform
