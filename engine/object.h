#pragma once
// Scene objects and their components. A World owns every object; code holds
// Refs across frames and raw pointers only within one call.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class World;
class GameObject;
struct RefRemap;

// Anything a Ref can point at: scene objects and components.
class Object {
  public:
    Object() = default;
    // A copy is a new object: it gets its own id when the world adopts it.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    ObjectId Id() const { return id_; }
    // Asked to be destroyed; still usable until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

  private:
    friend class World;
    ObjectId id_{};
    bool destroyPending_ = false;
};

class Component : public Object {
  public:
    GameObject& gameObject() const { return *owner_; }
    GameObject* Owner() const { return owner_; }
    // The name used in logs and scene files.
    virtual std::string TypeName() const = 0;
    // A deep copy for instantiation; references are remapped afterwards.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // Points references that led into a copied tree at the copy.
    virtual void RemapRefs(const RefRemap&) {}

  private:
    friend class World;
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

// Engine components derive through this to get copying for free.
template <class Derived, class Base = Component>
class ComponentImpl : public Base {
  public:
    std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Rectangle data of UI objects, relative to the parent's rectangle.
struct RectData {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // Filled by layout: the rectangle in the parent's local space, and in world space.
    Rect rect{};
    Rect worldRect{};
};

struct Transform {
    Vec3 localPosition{};
    Vec3 localEulerAngles{};  // degrees
    Vec3 localScale{1, 1, 1};
};

// Old id -> new id, for references inside an instantiated template.
struct RefRemap {
    std::unordered_map<uint64_t, ObjectId> map;
    static uint64_t Key(ObjectId id) { return (uint64_t(id.slot) << 32) | id.generation; }
    void Add(ObjectId from, ObjectId to) { map[Key(from)] = to; }
    ObjectId Map(ObjectId id) const {
        auto it = map.find(Key(id));
        return it == map.end() ? id : it->second;
    }
    void Apply(RefBase& ref) const { ref.SetId(Map(ref.Id())); }
};

// One of 64 bits for a component type; equal types get the same bit. An
// object keeps the bits of its components' types, so a search for a type it
// does not have needs no look at its components.
uint64_t ComponentTypeBit(const std::type_info& type);
template <class T>
uint64_t ComponentTypeBitOf() {
    static const uint64_t bit = ComponentTypeBit(typeid(T));
    return bit;
}

class GameObject final : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // The tag every object starts with.
    static constexpr const char kUntagged[] = "Untagged";
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    // Own flag; scripts see the change at once (enable/disable hooks run inside).
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // Own flag and every parent's; templates are never active in the hierarchy.
    bool activeInHierarchy() const;

    // --- transform ---
    Transform& local() { return transform_; }
    const Transform& local() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const;
    // First direct child with the name (active or not).
    GameObject* FindChild(const std::string& name) const;
    // Path of names below this object, "A/B/C".
    GameObject* FindPath(const std::string& path) const;
    // Reparents; keepWorld keeps the world position, rotation and scale.
    void SetParent(GameObject* newParent, bool keepWorld = false);
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 localPosition() const { return transform_.localPosition; }
    void SetLocalPosition(Vec3 p) { transform_.localPosition = p; }
    Vec3 eulerAngles() const;  // world, summed along the parent chain
    void SetEulerAngles(Vec3 world);
    Vec3 localScale() const { return transform_.localScale; }
    void SetLocalScale(Vec3 s) { transform_.localScale = s; }
    // Overall scale: the product of the scales up the parent chain.
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }
    // "Root/Child/Grandchild".
    std::string Path() const;

    // --- rectangle data (UI objects) ---
    bool HasRect() const { return rect_.has_value(); }
    RectData& rect();  // adds default rectangle data when missing
    const RectData* TryRect() const { return rect_ ? &*rect_ : nullptr; }

    // --- components ---
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Takes ownership of a component made elsewhere (scene loading, cloning).
    Component& AdoptComponent(std::unique_ptr<Component> component);

    // Calls the named operation on every script here that has it. With
    // requireReceiver, finding none is an error line in the log.
    void SendMessage(const std::string& operation, const struct Value& argument,
                     bool requireReceiver = false);

    bool IsTemplate() const;
    // False when no component here can be of the type (true may still find none).
    bool MayHaveComponent(uint64_t typeBit) const { return (componentTypeBits_ & typeBit) != 0; }
    // The same for this object and everything below it.
    bool MayHaveBelow(uint64_t typeBits) const { return (subtreeTypeBits_ & typeBits) != 0; }

  private:
    friend class World;
    // For final types, whose components are all of exactly that type.
    template <class T>
    bool MayHave() const;
    // Marks bits as held here, and so below every parent up the chain.
    void AddTypeBits(uint64_t bits);
    // Marks bits as held below this object and every parent up the chain.
    void AddSubtreeBits(uint64_t bits);

    // What the per-frame walks and layout read, kept together so a walk
    // touches few cache lines.
    bool activeSelf_ = true;
    bool isTemplateRoot_ = false;
    bool keepAlive_ = false;
    // Place among the parent's children (or in the world's roots), renumbered
    // lazily after a removal; and place in the world's list of its tag.
    mutable bool childOrderStale_ = false;
    mutable uint32_t siblingIndex_ = 0;
    uint64_t componentTypeBits_ = 0;
    // At least the bits of every component here and below (a removal may
    // leave a bit set, which only costs a walk a detour).
    uint64_t subtreeTypeBits_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::optional<RectData> rect_;
    uint32_t scriptCount_ = 0;  // components that are scripts
    uint32_t tagSlot_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    World* world_;
    std::string name_;
    std::string tag_ = kUntagged;
};

}  // namespace engine

#include "engine/object_impl.h"
