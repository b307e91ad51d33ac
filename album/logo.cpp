/*
 * Waits out the start screen with a delayed call that finds LoadScene by its reflected name, then
 * asks the engine for the next scene.
 */
#include "album/logo.h"

#include "engine/scene/scene_manager.h"

namespace {
// Registration and the delayed call share this name; if they differed, the call would not find
// LoadScene.
constexpr const char* kLoadOperation = "LoadScene";
}

void Logo::Reflect(engine::TypeBuilder<Logo>& type) {
    type.Field("sleepTime", &Logo::sleepTime)
        .Field("nextSceneName", &Logo::nextSceneName)
        .Operation(kLoadOperation, &Logo::LoadScene);
}

void Logo::OnFirstFrame() {
    Invoke(kLoadOperation, sleepTime);
}

void Logo::LoadScene() {
    if (nextSceneName.empty()) return;
    engine::LoadScene(nextSceneName);
}
