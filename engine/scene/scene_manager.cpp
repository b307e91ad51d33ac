/*
 * Keeps an ordered list of scene names and switches a world to one of them by name or index. A
 * request is checked against the list, waits for the scene's assets if they are not ready, has the
 * scene file prepared, and then hands the world a callback that builds it. An unlisted name or a
 * refused file is caught before the world is asked to change. Replies that arrive late are
 * filtered by a request serial and a shared alive flag. The free functions at the end forward to
 * the manager held in gCurrent.
 */
#include "engine/scene/scene_manager.h"

#include <nlohmann/json.hpp>
#include "engine/scene/scene_document.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {
// Managers form a stack through previous_: each one takes this slot when constructed and hands it
// back when destroyed, so nested managers should end in reverse order.
SceneManager* gCurrent = nullptr;
}  // namespace

// ---------------------------------------------------------------- BuildList

bool BuildList::Set(std::vector<std::string> names, std::string& error) {
    // Checks the whole list before names_ is touched, so a refused list leaves the previous one in
    // force. An empty list passes.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& n = names[i];
        const std::string where = "/scenes/" + std::to_string(i);
        // A name becomes part of a file path in LoadHeld, so separators, drive colons, dot names
        // and embedded nulls are refused.
        if (n.empty() || n == "." || n == ".." || n.find_first_of("/\\:", 0) != std::string::npos ||
            n.find('\0') != std::string::npos) {
            error = where + ": '" + n + "' is not a usable scene name";
            return false;
        }
        // Searches only the entries before i. For A, B, A the third entry finds A at 0 and the
        // error reads "/scenes/2: 'A' is listed twice". Uniqueness lets IndexOf and NameAt undo
        // each other.
        if (std::find(names.begin(), names.begin() + static_cast<long>(i), n) !=
            names.begin() + static_cast<long>(i)) {
            error = where + ": '" + n + "' is listed twice";
            return false;
        }
    }
    names_ = std::move(names);
    return true;
}

bool BuildList::Parse(const nlohmann::json& j, std::string& error) {
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        error = "/scenes: the file must be {\"scenes\": [\"Name\", ...]}";
        return false;
    }
    std::vector<std::string> names;
    const auto& list = j["scenes"];
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            error = "/scenes/" + std::to_string(i) + ": a scene name must be a string";
            return false;
        }
        names.push_back(list[i].get<std::string>());
    }
    return Set(std::move(names), error);
}

bool BuildList::Load(const AssetDatabase& assets, const std::string& path) {
    std::string text, error;
    if (!assets.ReadText(path, text, error)) {
        Log::Error(path + ": build list cannot be read: " + error);
        return false;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error(path + ": build list is not valid JSON");
        return false;
    }
    if (!Parse(j, error)) {
        Log::Error(path + ": " + error + " (build list refused)");
        return false;
    }
    return true;
}

int BuildList::IndexOf(const std::string& name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

// The pointer refers into names_, so it holds only until Set replaces the list. With three names,
// 0 to 2 are valid and 3 or -1 gives null.
const std::string* BuildList::NameAt(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &names_[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- SceneManager

SceneManager::SceneManager(World& world, std::string assetRoot)
    : world_(world), assets_(std::move(assetRoot)), loader_(world, assets_) {
    previous_ = gCurrent;
    gCurrent = this;
}

// Clearing the flag first turns callbacks still held by the world or the assets object into no-ops
// before any member goes away.
SceneManager::~SceneManager() {
    *alive_ = false;
    if (gCurrent == this) gCurrent = previous_;
}

SceneManager* SceneManager::Current() {
    return gCurrent;
}

bool SceneManager::LoadBuildList(const std::string& path) {
    return buildList_.Load(assets_, path);
}

void SceneManager::SetSceneAssets(std::shared_ptr<SceneAssets> sceneAssets) {
    // Null restores the default source, so sceneAssets_ can be used without a check.
    sceneAssets_ = sceneAssets ? std::move(sceneAssets) : std::make_shared<ReadySceneAssets>();
}

// True means the request was accepted, not that the scene is loaded: a fetch may still be running
// and can fail later.
bool SceneManager::LoadScene(const std::string& name) {
    if (buildList_.IndexOf(name) < 0) {
        Log::Error("scene '" + name + "' is not in the build list; the current scene stays");
        return false;
    }
    // Raised only after the name is accepted, so a misspelt name does not cancel a running fetch.
    // Any accepted request outdates the earlier ones, even when it needs no fetch itself.
    const unsigned serial = ++loadSerial_;
    if (sceneAssets_->IsReady(name)) {
        fetching_.clear();
        return LoadHeld(name);
    }
    fetching_ = name;
    fetchProgress_ = 0;
    std::weak_ptr<bool> alive = alive_;
    auto current = [this, alive, serial] {
        auto a = alive.lock();
        return a && *a && serial == loadSerial_;
    };
    // The assets object may call back before Fetch returns: keep it alive meanwhile.
    std::shared_ptr<SceneAssets> source = sceneAssets_;
    source->Fetch(
        name,
        [this, current](double fraction) {
            if (current()) fetchProgress_ = fraction;
        },
        [this, current, name](bool ok, const std::string& error) {
            // If A is fetched under serial 1 and B is then requested under serial 2, A's reply
            // stops here; otherwise it could replace B.
            if (!current()) return;
            fetching_.clear();
            if (!ok) {
                // The scene that asked has usually faded itself out on the
                // way: it starts again, so the player is not left in the dark.
                Log::Error("scene '" + name + "' cannot be loaded: " + error +
                           "; the current scene starts again");
                const std::string current = world_.SceneName();
                // Goes straight to LoadHeld without a new fetch. A current scene outside the build
                // list is not restarted, and only the log line remains.
                if (buildList_.IndexOf(current) >= 0) LoadHeld(current);
                return;
            }
            LoadHeld(name);
        });
    return true;
}

// Expects the scene's assets to be at hand. The file is prepared before the world is asked to
// change, so a refused file returns false with the running scene intact.
bool SceneManager::LoadHeld(const std::string& name) {
    auto doc = std::make_shared<SceneDocument>();
    if (!loader_.PrepareFile(BuildList::ScenePath(name), false, *doc)) return false;
    std::weak_ptr<bool> alive = alive_;
    // The callback shares ownership of the document, which must outlive this call until the build
    // has run.
    world_.RequestSceneChange(name, [this, alive, doc](World&) {
        if (auto a = alive.lock(); a && *a) loader_.Build(*doc);
    });
    return true;
}

bool SceneManager::LoadScene(int index) {
    const std::string* name = buildList_.NameAt(index);
    if (!name) {
        Log::Error("scene index " + std::to_string(index) +
                   " is out of range (the build list has " + std::to_string(buildList_.Count()) +
                   "); the current scene stays");
        return false;
    }
    return LoadScene(*name);
}

// The flush carries out a change already requested. If the assets are still being fetched, this
// returns true with the old scene in place.
bool SceneManager::LoadNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    world_.FlushEndOfFrame();
    return true;
}

bool SceneManager::LoadNow(int index) {
    if (!LoadScene(index)) return false;
    world_.FlushEndOfFrame();
    return true;
}

const std::string& SceneManager::CurrentName() const {
    return world_.SceneName();
}

int SceneManager::CurrentIndex() const {
    return buildList_.IndexOf(world_.SceneName());
}

// ---------------------------------------------------------------- for scripts

bool LoadScene(const std::string& name) {
    if (!gCurrent) {
        Log::Error("no scene manager: scene '" + name + "' not loaded");
        return false;
    }
    return gCurrent->LoadScene(name);
}

bool LoadScene(int index) {
    if (!gCurrent) {
        Log::Error("no scene manager: scene " + std::to_string(index) + " not loaded");
        return false;
    }
    return gCurrent->LoadScene(index);
}

// -1 stands both for no manager and for a current scene that is not in the build list.
int CurrentSceneIndex() {
    return gCurrent ? gCurrent->CurrentIndex() : -1;
}

}  // namespace engine
