#pragma once
// The build list (scene index <-> name) and scene loading by name or index.
//
// The build list is assets/scenes/build.json: {"scenes": ["Logo", "Album", ...]};
// scene Name lives at assets/scenes/Name.json. LoadScene reads and checks the
// file at once (a refused file leaves the current scene, with one log line)
// and replaces the scene at the end of the frame: every root that is not kept
// alive is destroyed, then the new file is built.
//
// A scene whose files are not at hand yet (SceneAssets: the browser fetches
// them per scene) is fetched first while the current scene plays on; it loads
// once they are in, unless another load was asked for meanwhile. A fetch that
// fails starts the current scene again (it has most likely faded itself out
// on the way), with one log line.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/asset_database.h"
#include "engine/scene/scene_assets.h"
#include "engine/scene/scene_loader.h"

namespace engine {

class World;

class BuildList {
  public:
    static constexpr const char* kPath = "scenes/build.json";

    // Reads the list file; false with one log line (the list is left as it was).
    bool Load(const AssetDatabase& assets, const std::string& path = kPath);
    // Takes the list from JSON; false with the place and reason in error.
    bool Parse(const nlohmann::json& j, std::string& error);
    // Takes the names as given; false (list unchanged) when one is unusable.
    bool Set(std::vector<std::string> names, std::string& error);

    int Count() const { return static_cast<int>(names_.size()); }
    // -1 when the name is not listed.
    int IndexOf(const std::string& name) const;
    // Null when out of range.
    const std::string* NameAt(int index) const;
    const std::vector<std::string>& Names() const { return names_; }
    // The scene file of a name, relative to the asset root.
    static std::string ScenePath(const std::string& name) { return "scenes/" + name + ".json"; }

  private:
    std::vector<std::string> names_;
};

class SceneManager {
  public:
    // The manager of world, loading from assetRoot; it becomes the current one.
    SceneManager(World& world, std::string assetRoot);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The most recently made manager still alive (what scripts reach).
    static SceneManager* Current();

    World& world() const { return world_; }
    AssetDatabase& assets() { return assets_; }
    SceneLoader& loader() { return loader_; }
    BuildList& buildList() { return buildList_; }

    // Reads the build list (BuildList::kPath by default).
    bool LoadBuildList(const std::string& path = BuildList::kPath);

    // Where scenes' files come from; every file is at hand by default.
    void SetSceneAssets(std::shared_ptr<SceneAssets> sceneAssets);
    // The scene whose files are being fetched ("" when none) and how far.
    const std::string& FetchingScene() const { return fetching_; }
    double FetchProgress() const { return fetchProgress_; }

    // Replaces the scene at the end of this frame (or of the frame its files
    // come in). False with one log line, the current scene staying, when the
    // name is not listed, the index is out of range, or the file is
    // unreadable or refused.
    bool LoadScene(const std::string& name);
    bool LoadScene(int index);
    // The same, carried out at once (tests, the runner; not from inside a
    // frame); a scene whose files are away is only asked for, as above.
    bool LoadNow(const std::string& name);
    bool LoadNow(int index);

    // The loaded scene's name ("" before the first) and build index (-1 if none).
    const std::string& CurrentName() const;
    int CurrentIndex() const;

  private:
    // Reads the scene file and asks for the change (its files are here).
    bool LoadHeld(const std::string& name);

    World& world_;
    AssetDatabase assets_;
    SceneLoader loader_;
    BuildList buildList_;
    std::shared_ptr<SceneAssets> sceneAssets_ = std::make_shared<ReadySceneAssets>();
    std::string fetching_;
    double fetchProgress_ = 0;
    // Counts load requests, so a fetch that ends after a newer request is dropped.
    unsigned loadSerial_ = 0;
    // Lets a pending change notice the manager is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    SceneManager* previous_ = nullptr;
};

// For scene scripts: load through the current manager; false with one log
// line when there is none or the load is refused.
bool LoadScene(const std::string& name);
bool LoadScene(int index);
// The current scene's build index (-1 when none or no manager).
int CurrentSceneIndex();

}  // namespace engine
