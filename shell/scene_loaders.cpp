/*
 * Requests the stored scene when a fade ends, then runs the subclass's hook.
 */
#include "shell/scene_loaders.h"

#include "engine/scene/scene_manager.h"
#include "engine/world.h"

void FadeLoader::OnFadeComplete() {
    engine::LoadScene(LevelToLoad);
    AfterLoadRequested();
}

void MenuToLoadHome::AfterLoadRequested() {
    world().services().Quit();
}
