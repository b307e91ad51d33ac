/*
 * Keeps the object tree, its transforms and its component bookkeeping. A change of tag, active
 * flag or parent is made on the object first and then reported to the World with the old state,
 * which can no longer be worked out by then. World transforms are not cached, so each read walks
 * up the parent chain. Type bits also travel upwards, from a component to the parents above it, so
 * that searches can skip whole subtrees.
 */
#include "engine/object.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace engine {

uint64_t ComponentTypeBit(const std::type_info& type) {
    // Remembered per type_info object; equal types hash alike, so copies of a
    // type_info (one per shared library) agree on the bit.
    thread_local std::unordered_map<const std::type_info*, uint64_t> bits;
    auto [it, fresh] = bits.try_emplace(&type, 0);
    // A hash of 130 gives 130 % 64 = 2, so the value is 4. Different types can share a bit: a set
    // bit means maybe, and only a clear one is proof.
    if (fresh) it->second = uint64_t{1} << (type.hash_code() % 64);
    return it->second;
}

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string t) {
    if (t == tag_) return;
    // Swapped before the call, so the world finds the new tag on the object and gets the old one
    // as an argument.
    std::string old = std::exchange(tag_, std::move(t));
    world_->OnTagChanged(*this, old);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the flag flips; under an inactive parent the object is inactive both before and
    // after.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    world_->OnActiveChanged(*this, was);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->isTemplateRoot_) return false;
    return true;
}

bool GameObject::IsTemplate() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->isTemplateRoot_;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

GameObject* GameObject::FindPath(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    // For "A/B" the first pass finds A, then start is 2 and the second finds B below it. An empty
    // path or a trailing slash looks for a child with an empty name.
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Starting at newParent itself also rejects parenting to this object; a cycle would make every
    // walk up the chain endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("cannot parent " + Path() + " under its own child");
            return;
        }
    bool was = activeInHierarchy();
    // These getters go through parent_, so they must run before it changes.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    world_->DetachRoot(*this);
    parent_ = newParent;
    if (newParent)
        world_->AttachChild(*newParent, *this);
    else
        world_->AttachRoot(*this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 becomes local 3. A parent scale of 0 cannot be
        // undone, so the world value is then used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y),
                                 div(worldScale.z, ps.z)};
    }
    world_->OnParentChanged(*this, was);
}

Mat4 GameObject::LocalToWorld() const {
    Mat4 local =
        Mat4::Trs(transform_.localPosition, transform_.localEulerAngles, transform_.localScale);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->LocalToWorld().TransformPoint(transform_.localPosition)
                   : transform_.localPosition;
}

void GameObject::SetPosition(Vec3 world) {
    transform_.localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are added axis by axis, not composed as rotations; SetEulerAngles subtracts the same sum,
// so the two undo each other.
Vec3 GameObject::eulerAngles() const {
    Vec3 e = transform_.localEulerAngles;
    for (const GameObject* p = parent_; p; p = p->parent_) e = e + p->transform_.localEulerAngles;
    return e;
}

void GameObject::SetEulerAngles(Vec3 world) {
    transform_.localEulerAngles = parent_ ? world - parent_->eulerAngles() : world;
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = transform_.localScale;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        s.x *= p->transform_.localScale.x;
        s.y *= p->transform_.localScale.y;
        s.z *= p->transform_.localScale.z;
    }
    return s;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

RectData& GameObject::rect() {
    if (!rect_) rect_.emplace();
    return *rect_;
}

void GameObject::AddTypeBits(uint64_t bits) {
    componentTypeBits_ |= bits;
    AddSubtreeBits(bits);
}

void GameObject::AddSubtreeBits(uint64_t bits) {
    // Stops at the first object that already has all the bits. This relies on every parent holding
    // at least the bits of its children, so code that moves objects or clears bits must keep that
    // true.
    for (GameObject* o = this; o && (o->subtreeTypeBits_ & bits) != bits; o = o->parent_)
        o->subtreeTypeBits_ |= bits;
}

Component& GameObject::AdoptComponent(std::unique_ptr<Component> component) {
    components_.push_back(std::move(component));
    Component& c = *components_.back();
    // typeid on a reference gives the dynamic type, so this is the derived component's bit.
    AddTypeBits(ComponentTypeBit(typeid(c)));
    world_->OnComponentAdopted(*this, c);
    return c;
}

void GameObject::SendMessage(const std::string& operation, const Value& argument,
                             bool requireReceiver) {
    // Collect first: an operation may add or remove components.
    std::vector<ObjectId> receivers;
    for (const auto& c : components_)
        if (auto* s = dynamic_cast<Script*>(c.get()))
            if (s->HasOperation(operation)) receivers.push_back(s->Id());
    if (receivers.empty()) {
        if (requireReceiver)
            Log::Error("message '" + operation + "' to " + Path() + " has no receiver");
        return;
    }
    // Each id is resolved just before its call, so no component pointer is held across an
    // operation that may remove it.
    for (ObjectId id : receivers)
        if (auto* s = dynamic_cast<Script*>(world_->Resolve(id)))
            s->CallOperation(operation, argument);
}

}  // namespace engine
