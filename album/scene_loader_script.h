#pragma once
// Loading the tracing scenes by name from a script's coroutine. Distinct from
// the engine's scene file reader (engine::SceneLoader): this one only asks the
// scene manager for a scene change.
#include <string>

#include "engine/coroutine.h"
#include "engine/reflect.h"

class SceneLoader : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<SceneLoader>&) {}

    // Run as a coroutine of the caller: asks for sceneName (replacing the
    // current scene at the end of the frame), then waits one frame. An empty
    // name ends at once; a name the build list lacks is reported by the engine
    // and the current scene stays.
    static engine::Coroutine LoadSceneAsync(std::string sceneName);
};
