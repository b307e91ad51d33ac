// Arbitrary bytes as an animation clip file, then played by a one-state
// controller on a small object tree.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/fuzz/anim_run.h"
#include "tools/fuzz/fuzz_input.h"

// Parses the input as a clip, checks its length and keys, and wraps it in a controller for
// RunController. Refusals without a message and accepted clips that break the checks trap.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::RegisterAnimComponents(), true);
    (void)ready;
    fuzz::QuietLog quiet;
    std::string error;
    auto clip = engine::ParseAnimationClip(fuzz::Text(data, size), "fuzz.json", error);
    if (!clip) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (!std::isfinite(clip->length) || clip->length < 0) __builtin_trap();
    for (const engine::AnimationCurve& curve : clip->curves)
        for (const engine::Keyframe& key : curve.keys)
            if (key.time > clip->length || !std::isfinite(key.value)) __builtin_trap();
    auto controller = std::make_shared<engine::AnimatorController>();
    // With no parameters in the controller, RunController flips nothing and just steps: 4 frames
    // of 0.25 and 8 of 0.02, 1.16 seconds in all.
    controller->states.push_back({"Clip", clip, 1});
    fuzz::RunController(controller);
    return 0;
}
