#pragma once
// Engine component types known to scene files by name (Image, Animator,
// AudioSource, BoxCollider2D, ...). Each engine module adds its types from its
// register function; scene scripts come from the script Registry instead.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/asset.h"
#include "engine/object.h"

namespace engine {

struct FieldInfo;
class RefBase;

// What a component reader may ask of the file being loaded.
class SceneContext {
  public:
    virtual ~SceneContext() = default;
    // A problem worth a log line; the message gets the file and place prefixed.
    virtual void Warn(const std::string& message) = 0;
    // A reference to an object of the same file ({"object": "Root/Child"}); the
    // assign function runs once every object of the file exists (null when the
    // path names nothing, after a warning).
    virtual void DeferObjectRef(const nlohmann::json& ref,
                                std::function<void(GameObject*)> assign) = 0;
    // An asset by type ("sprite", "clip", "template", "animator", "font") and
    // path, loaded once and shared; null after a warning when it cannot be had.
    virtual std::shared_ptr<Asset> LoadAsset(const std::string& type, const std::string& path) = 0;
    // A template (prefab) file, loaded once: its root, kept by the world.
    virtual GameObject* LoadTemplate(const std::string& path) = 0;
    // A template that the field f (a Prefab) builds when it is first used:
    // true when it is taken care of here (deferred, or warned about), false
    // when it is to be loaded now.
    virtual bool DeferTemplate(const FieldInfo& f, RefBase& ref, const std::string& path) {
        (void)f, (void)ref, (void)path;
        return false;
    }
    // Narrows the place warnings name to a key (or list index) inside the
    // current one, until the matching LeaveKey.
    virtual void EnterKey(const std::string& key) { (void)key; }
    virtual void LeaveKey() {}
};

// Warnings inside it name the key's place.
class KeyPlace {
  public:
    KeyPlace(SceneContext& ctx, const std::string& key) : ctx_(ctx) { ctx_.EnterKey(key); }
    ~KeyPlace() { ctx_.LeaveKey(); }
    KeyPlace(const KeyPlace&) = delete;
    KeyPlace& operator=(const KeyPlace&) = delete;

  private:
    SceneContext& ctx_;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // Sets the component from its JSON object; unknown keys are reported through Warn.
    std::function<void(Component&, const nlohmann::json&, SceneContext&)> read;
    // The key state for the headless dump (may be empty).
    std::function<void(const Component&, nlohmann::json&)> dump;
};

class ComponentTypes {
  public:
    static ComponentTypes& Get();
    void Add(ComponentType type) { types_[type.name] = std::move(type); }
    const ComponentType* Find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }
    // The type whose create makes components like this one (by TypeName()).
    const ComponentType* FindFor(const Component& c) const { return Find(c.TypeName()); }

  private:
    std::map<std::string, ComponentType> types_;
};

// Asset kinds the asset database can load ("sprite", "clip", "animator",
// "font"); each engine module adds its loader from its register function.
// Templates are scene files and are loaded by the scene loader itself.
class AssetDatabase;

struct AssetType {
    std::string name;
    // Loads the file at fullPath; null with error set when it cannot.
    std::function<std::shared_ptr<Asset>(const std::string& fullPath, std::string& error)> load;
    // For kinds whose file names other files (a font's atlas, a controller's
    // clips): loads the asset at path (relative to the database's root) and
    // reads what it names through the same database, so every path written
    // in any file passes its one check. Used instead of load when set.
    std::function<std::shared_ptr<Asset>(AssetDatabase& assets, const std::string& path,
                                         std::string& error)>
        loadFrom = nullptr;
};

class AssetTypes {
  public:
    static AssetTypes& Get();
    void Add(AssetType type) { types_[type.name] = std::move(type); }
    const AssetType* Find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, AssetType> types_;
};

// Reports a value of the wrong kind: "'key' takes <expected>, found <value>; skipped".
void WarnValue(SceneContext& ctx, const std::string& key, const std::string& expected,
               const nlohmann::json& found);

}  // namespace engine
