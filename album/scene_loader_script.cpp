#include "album/scene_loader_script.h"

#include "engine/scene/scene_manager.h"

// sceneName is taken by value: the coroutine outlives the caller's argument.
engine::Coroutine SceneLoader::LoadSceneAsync(std::string sceneName) {
    if (sceneName.empty()) co_return;
    engine::LoadScene(sceneName);
    co_await engine::NextFrame{};
}
