// Arbitrary bytes as an animator controller whose clip files are served from
// memory (one good clip, and the input itself as "self.json"), then run.
#include <cstdint>
#include <string>

#include "engine/scene/asset_database.h"
#include "tools/fuzz/anim_run.h"
#include "tools/fuzz/fuzz_input.h"

// Parses the input as a controller, with an in-memory reader answering its requests for clip
// files, and hands an accepted one to RunController. A refusal must carry a message, and an
// accepted controller must have a default state that indexes its states; a breach traps, so the
// fuzzer reports it as a crash. Component types are registered once per process, on the first
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (engine::RegisterAnimComponents(), true);
    (void)ready;
    fuzz::QuietLog quiet;
    const std::string input(fuzz::Text(data, size));
    engine::ClipFileReader readClip = [&input](const std::string& path, std::string& text,
                                               std::string& why) {
        // The name is resolved against the controller's supposed place in anims/ first, so the
        // comparisons below are made on the checked path and not on the raw text of the input.
        std::string checked;
        if (!engine::AssetDatabase::Beside("anims/fuzz.json", path, checked, why)) return false;
        if (checked == "anims/self.json") {
            text = input;
        } else if (checked == "anims/clips/wave.json") {
            text = R"({"length": 1, "loop": true, "curves": [{"path": "Hand",
                "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 30], [1, 0]]}],
                "events": [{"time": 0.5, "operation": "Ding", "argument": 3}]})";
        } else {
            why = "no such file";
            return false;
        }
        return true;
    };
    std::string error;
    auto controller = engine::ParseAnimatorController(input, "fuzz.json", readClip, error);
    if (!controller) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // The sign is tested before the cast size is compared, and this must hold before the
    // controller is run.
    if (controller->states.empty() || controller->defaultState < 0 ||
        controller->defaultState >= static_cast<int>(controller->states.size()))
        __builtin_trap();
    fuzz::RunController(controller);
    return 0;
}
