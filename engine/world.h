#pragma once
// The World owns every live object, runs frames and answers the scene-graph
// queries scripts make. One world is current at a time (the last one made);
// Refs resolve against it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/app_services.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/script.h"

namespace engine {

class AdSdk;
class CallbackQueue;

struct FrameTime {
    double time = 0;            // engine time at the start of this frame's scripts
    float deltaTime = 0;        // this frame's step
    float smoothDeltaTime = 0;  // an exponential average of recent steps
    unsigned long long frameCount = 0;
};

// The frame's fixed steps that live outside the core, each run at its place
// in Step (an empty one is skipped). InstallFrameSteps (engine/frame_steps.h)
// fills them the same way for the app, the tests and the benchmarks; a new
// step is a new named slot here, called from Step.
struct FrameSystems {
    std::function<void(World&, float)> animate;  // step 6
    std::function<void(World&, float)> audio;    // step 7
    std::function<void(World&, float)> layout;   // step 8
    std::function<void(World&)> render;          // step 9
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // --- objects ---
    // A new active root object (or child of parent).
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    // A template root: kept across scene loads, never active in the hierarchy,
    // never found by searches; Instantiate copies it.
    GameObject& CreateTemplate(const std::string& name);
    // Deep copy of the tree at a world position and rotation (Euler degrees), as
    // an active root (or a child of parent). References that pointed inside the
    // original point into the copy. The copy's scripts are created at once if it
    // is active in the hierarchy.
    GameObject& Instantiate(const GameObject& original, Vec3 position, Vec3 euler = {},
                            GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Destroys at the end of this frame, or once delay seconds of engine time passed.
    void Destroy(Object& object, float delay = 0);
    // The root of the object survives scene loads.
    void KeepAlive(GameObject& object);

    // --- queries (active objects only, in hierarchy order: roots by creation,
    //     then children in order, depth first) ---
    GameObject* FindByName(const std::string& name) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    // "Root/Child" from the roots (active or not).
    GameObject* FindPath(const std::string& path) const;
    template <class T>
    T* FindFirstScript() const;
    template <class T>
    std::vector<T*> FindAllScripts() const;
    const std::vector<GameObject*>& Roots() const { return roots_; }
    // Calls fn for every object in hierarchy order, inactive ones included.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    // The same, but only for objects that may have a component of one of the
    // types (ComponentTypeBitOf, or-ed): every one that has one, and perhaps a
    // few that do not. Subtrees without such components are not walked.
    void ForEachObjectWith(uint64_t typeBits, const std::function<void(GameObject&)>& fn) const;
    size_t ObjectCount() const { return objectCount_; }

    // --- frame ---
    // Runs one frame of dt seconds (the order is written above Step in world.cpp).
    void Step(float dt);
    const FrameTime& time() const { return time_; }
    FrameSystems& systems() { return systems_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }

    // --- screen and camera ---
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    // Pixels per inch of the screen, so scripts can size things for a finger.
    // The backend sets it where the platform knows it (the display's DPI, the
    // browser's pixel ratio); a non-finite or non-positive value keeps the default.
    static constexpr float kDefaultScreenDpi = 160;
    void SetScreenDpi(float dpi);
    float ScreenDpi() const { return screenDpi_; }
    // Screen pixels per millimetre at the current DPI.
    float PixelsPerMillimetre() const { return screenDpi_ / 25.4f; }
    // The first active camera tagged "MainCamera", else the first active camera.
    Camera* MainCamera() const;

    // --- services (never null; defaults keep everything in memory) ---
    Prefs& prefs() { return *prefs_; }
    const Prefs& prefs() const { return *prefs_; }
    void SetPrefs(std::shared_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
    // OpenUrl on these always passes the parental gate first: SetServices
    // wraps what it is given (engine/ui/gated_app_services.h).
    AppServices& services() { return *services_; }
    void SetServices(std::shared_ptr<AppServices> s);
    // Callbacks posted from any thread, run on this thread in the frame's
    // queued-callback step.
    CallbackQueue& callbacks() { return *callbacks_; }
    const std::shared_ptr<CallbackQueue>& sharedCallbacks() const { return callbacks_; }
    // The ad SDK; until the app sets one, an SDK without a network (nothing fills).
    AdSdk& ads();
    void SetAds(std::shared_ptr<AdSdk> sdk) { ads_ = std::move(sdk); }

    // --- scene change (carried out at the end of the frame) ---
    // Destroys every root that is not kept alive, then calls build.
    void RequestSceneChange(std::string sceneName, std::function<void(World&)> build);
    // The scene asked for this frame and not built yet; empty when none.
    std::string PendingSceneName() const { return scenePending_ ? pendingSceneName_ : ""; }
    const std::string& SceneName() const { return sceneName_; }
    void SetSceneName(std::string n) { sceneName_ = std::move(n); }
    // Carries out destructions and a scene change now (tests, loaders).
    void FlushEndOfFrame();

    // --- used by the engine's own parts ---
    Object* Resolve(ObjectId id) const;
    // Delayed calls and coroutines.
    void ScheduleCall(Script& s, const std::string& op, float delay, float period);
    void CancelCalls(const Script& s, const std::string* op);
    bool HasCall(const Script& s, const std::string& op) const;
    void AddCoroutine(Script& s, Coroutine c, const std::string& name);
    void StopCoroutines(const Script& s, const std::string* name);
    int CountCoroutines(const Script& s) const;
    void OnComponentAdopted(GameObject& owner, Component& c);
    void SetScriptEnabled(Script& s, bool enabled);
    void OnActiveChanged(GameObject& object, bool wasActive);
    void OnParentChanged(GameObject& object, bool wasActive);
    unsigned long long NextColliderSequence() { return ++colliderSequence_; }
    void DetachRoot(GameObject& o);
    void AttachRoot(GameObject& o);
    void AttachChild(GameObject& parent, GameObject& o);
    void OnTagChanged(GameObject& object, const std::string& oldTag);

  private:
    friend class Script;
    // The engine's boundary (engine/guard.h) named after the script.
    void RunGuarded(const Script* script, const char* operation, const std::function<void()>& fn);

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    struct DelayedCall {
        ObjectId script;
        std::string operation;
        double firstDue = 0;
        double period = 0;  // 0: once
        long long runs = 0;
        unsigned long long sequence = 0;
        bool cancelled = false;
        double Due() const { return firstDue + period * static_cast<double>(runs); }
    };
    struct RunningCoroutine {
        ObjectId script;
        std::string name;
        Coroutine::Handle handle;
        bool stopped = false;
    };
    struct PendingDestroy {
        ObjectId id;
        double due = 0;
    };

    ObjectId Register(Object& o);
    void Unregister(Object& o);
    void ActivateTree(GameObject& o);
    void DeactivateTree(GameObject& o);
    void CreateAndEnable(Script& s);
    void DisableScript(Script& s);
    void DestroyNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void RunQueuedCallbacks();
    void RunFirstFrames();
    void RunEveryFrame();
    void RunDelayedCalls();
    void RunCoroutines();
    bool ResumeCoroutine(RunningCoroutine& rc);
    void DestroyHandleChain(Coroutine::Handle h);
    void CompactScripts();
    void Visit(GameObject& o, const std::function<void(GameObject&)>& fn) const;
    void VisitWith(GameObject& o, uint64_t typeBits,
                   const std::function<void(GameObject&)>& fn) const;
    GameObject* FindByNameIn(GameObject& o, const std::string& name) const;
    void CollectTag(GameObject& o, const std::string& tag, std::vector<GameObject*>& out) const;
    void IndexTag(GameObject& o);
    void UnindexTag(GameObject& o, const std::string& tag);
    // Appends o's place in the hierarchy walk (its root's index, then each
    // child index down to o) when o and every parent are active and its root
    // is a scene root; false otherwise.
    bool SceneOrderKey(const GameObject& o, std::vector<size_t>& key) const;
    static void Renumber(const std::vector<GameObject*>& list, bool& stale);
    void CopyTree(const GameObject& from, GameObject& to, RefRemap& remap,
                  std::vector<std::pair<const Component*, Component*>>& copies);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // every live GameObject
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> templates_;
    // Children lists as activation found them, one stretch per level under way.
    std::vector<GameObject*> treeScratch_;
    unsigned long long hooksRun_ = 0;      // hooks called so far: each may change any object
    mutable bool rootOrderStale_ = false;  // roots' sibling indices need renumbering
    // Every registered object by tag (but "Untagged"), in no particular order:
    // tag searches look at these instead of walking the world.
    std::unordered_map<std::string, std::vector<GameObject*>> tagged_;
    std::vector<Script*> scripts_;  // in creation-hook order; null once destroyed
    size_t objectCount_ = 0;
    std::vector<DelayedCall> calls_;
    unsigned long long callSequence_ = 0;
    std::vector<RunningCoroutine> coroutines_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::function<void(World&)> pendingScene_;
    std::string pendingSceneName_;
    bool scenePending_ = false;
    std::string sceneName_;
    FrameTime time_;
    FrameSystems systems_;
    Input input_;
    int screenWidth_ = 1280, screenHeight_ = 720;
    float screenDpi_ = kDefaultScreenDpi;
    std::shared_ptr<Prefs> prefs_;
    std::shared_ptr<AppServices> services_;
    std::shared_ptr<CallbackQueue> callbacks_;
    std::shared_ptr<AdSdk> ads_;
    unsigned long long colliderSequence_ = 0;
    World* previous_ = nullptr;
};

template <class T>
T* World::FindFirstScript() const {
    for (Script* s : scripts_)
        if (s && s->Owner()->activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::FindAllScripts() const {
    std::vector<T*> out;
    for (Script* s : scripts_)
        if (s && s->Owner()->activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(s)) out.push_back(t);
    return out;
}

}  // namespace engine
