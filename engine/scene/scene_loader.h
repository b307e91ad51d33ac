#pragma once
// Scene and template (prefab) files into a World. The format is described in
// docs/scene-format.md.
//
// A load runs in steps so no hook sees a half-built file:
//   0. parse and check the structure; a file that breaks it is refused whole
//      with one log line (file, JSON pointer or line/column, what is wrong)
//      and the world is left untouched;
//   1. create every object (roots inactive), components and field values;
//   2. resolve object references, by path from the file's own roots;
//   3. activate the roots in file order (creation hooks run here).
// Content problems (unknown script types, fields, components, wrong value
// types, missing assets or paths) get one log line each with the file and the
// object path, and are skipped; the rest loads.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/ref.h"

namespace engine {

class World;
class AssetDatabase;

// A parsed file whose structure has been checked (step 0); in
// engine/scene/scene_document.h.
struct SceneDocument;

class SceneLoader {
  public:
    SceneLoader(World& world, AssetDatabase& assets);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Loads the scene file (path under the asset root) and adds its roots to
    // the world; false, with one log line, when it is refused or unreadable.
    bool LoadFile(const std::string& path, std::vector<GameObject*>* roots = nullptr);
    // The same from text; file names it in log lines.
    bool LoadText(std::string_view text, const std::string& file,
                  std::vector<GameObject*>* roots = nullptr);

    // Step 0 alone: parse and check, touching nothing. One log line when refused.
    bool Prepare(std::string_view text, const std::string& file, bool isTemplate,
                 SceneDocument& out) const;
    // Reads the file and prepares it.
    bool PrepareFile(const std::string& path, bool isTemplate, SceneDocument& out) const;
    // Steps 1-3 on a prepared document.
    void Build(const SceneDocument& doc, std::vector<GameObject*>* roots = nullptr);

    // A template file (one root object), loaded once into a template root and
    // kept across scene loads; null (one log line on the first try) when it
    // cannot be loaded. A template may refer to itself.
    GameObject* LoadTemplate(const std::string& path);
    // Loads a template from text under the given path (tests, tools).
    GameObject* LoadTemplateText(std::string_view text, const std::string& path);
    // Destroys the cached templates at the end of the frame.
    void ForgetTemplates();
    // What Prefab fields named in files build their templates with: this
    // loader's LoadTemplate while the loader lives, else nothing.
    Prefab::Loader DeferredTemplates();

    World& world() const { return world_; }
    AssetDatabase& assets() const { return assets_; }

    // Limits that keep any file from exhausting the stack or memory.
    static constexpr int kMaxObjectDepth = 64;  // nesting of "children"
    static constexpr int kMaxJsonDepth = 256;   // nesting of arrays and objects
    static constexpr size_t kMaxObjects = 100000;
    static constexpr int kMaxTemplateChain = 16;  // templates loading templates

  private:
    friend class FileLoad;
    struct CachedTemplate {
        Ref<GameObject> root;
        bool failed = false;
    };
    GameObject* BuildTemplate(const SceneDocument& doc, const std::string& path);

    World& world_;
    AssetDatabase& assets_;
    std::unordered_map<std::string, CachedTemplate> templates_;
    int templateChain_ = 0;
    std::shared_ptr<SceneLoader*> self_;  // watched by DeferredTemplates
};

}  // namespace engine
