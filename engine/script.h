#pragma once
// Scene scripts: the app's own components. The engine runs their hooks in this
// order (see World::Step for where each runs in the frame):
//   OnCreate      once, when the object is first active in the hierarchy
//   OnEnable      each time script and object become active
//   OnFirstFrame  once, before the script's first OnFrame
//   OnFrame       every frame while enabled on an active object
//   OnDisable     each time it stops being active (also before destruction)
//   OnDestroy     once, when destroyed (only if OnCreate ran)
// OnCreate and OnEnable run at once inside the call that caused them
// (instantiation, SetActive, AddComponent). Scripts run in the order their
// OnCreate ran.
#include <string>

#include "engine/coroutine.h"
#include "engine/object.h"
#include "engine/value.h"

namespace engine {

struct TypeInfo;

class Script : public Component {
  public:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Registered type, or null for a script no register function listed.
    const TypeInfo* Type() const { return type_; }
    std::string TypeName() const override;
    std::unique_ptr<Component> CloneComponent() const override;
    void RemapRefs(const RefRemap& remap) override;

    // --- delayed calls (run even while disabled; cancelled on destruction) ---
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;

    // --- coroutines (refused with a log line on an inactive object) ---
    void StartCoroutine(Coroutine coroutine, const std::string& name = "");
    // Starts a coroutine registered under the name.
    void StartCoroutine(const std::string& name);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    int RunningCoroutines() const;

    // Calls a registered operation by name; false (and a log line) when unknown.
    bool CallOperation(const std::string& operation, const Value& argument = {});
    bool HasOperation(const std::string& operation) const;

    // --- shortcuts into the world ---
    World& world() const;
    GameObject* FindObject(const std::string& name) const;

  private:
    friend class World;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableHookRan_ = false;  // OnEnable ran and OnDisable has not since
    bool firstFrameRan_ = false;
    bool destroyHookRan_ = false;
};

}  // namespace engine
