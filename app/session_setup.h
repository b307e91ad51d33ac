#pragma once
// The parts of an app session every platform sets up the same way: frame
// systems, the house ads and the first scene. The desktop session and the
// browser entry both call these, so the two runs cannot drift apart.
#include <functional>
#include <string>

namespace engine {
class SceneManager;
class World;
}  // namespace engine

namespace app {

// The store and privacy pages of the build, for the scripts that open them.
void InstallAppLinks();
// The engine's frame steps, with render (when set) drawing each frame.
void InstallFrameSystems(engine::World& world, std::function<void(engine::World&)> render);
// The app's own house ads, with the unit ids of the build.
void InstallHouseAds(engine::World& world);

struct SceneFolders {
    std::string assetsDir;  // the scene manager's root, named in messages
    std::string bakedDir;   // mounted as "baked"
    std::string fontDir;    // mounted as "fonts"
    // Overlaid on "scenes" when set: the generated scenes and full build list.
    std::string generatedScenes;
};

// Where the scene generator writes under the baked folder.
std::string GeneratedScenesDir(const std::string& bakedDir);

// Mounts the folders, applies the stored settings, reads the build list and
// loads the scene named (the first of the build list when empty); false with a message for the
// user.
bool LoadFirstScene(engine::SceneManager& scenes, const SceneFolders& folders,
                    const std::string& scene, std::string& error);

}  // namespace app
