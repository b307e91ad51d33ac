/*
 * Owns the object tree and drives it frame by frame. Objects and components get
 * slot-and-generation ids, and calls, coroutines and pending destructions keep those ids, so a
 * dead target resolves to null. Switching, adopting and destroying end in a few functions that run
 * script hooks under flags, so that none runs twice. Hooks may change the world while it is being
 * walked, which is why lists are copied, indexed or only marked and then tidied later. Step sets
 * the order of a frame and leaves destruction and scene changes to its end.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/ad_sdk.h"
#include "engine/callback_queue.h"
#include "engine/guard.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/reflect.h"
#include "engine/ui/gated_app_services.h"
#include "engine/ui/overlay.h"

namespace engine {
namespace {
// The world that ids are resolved against. The newest world takes this place and hands it back to
// the one before when it is destroyed.
World* gCurrent = nullptr;
// Engine time is a sum of float steps; comparisons against due times allow
// for the rounding that leaves (e.g. 157 steps of 0.01 summing to 1.5699999).
constexpr double kTimeEpsilon = 1e-6;
// Held, besides its own type's bit, by every object with a script, so
// activation can pass by subtrees without one: only scripts have hooks.
uint64_t ScriptBit() {
    return ComponentTypeBitOf<Script>();
}
// Generations come from one process-wide sequence, so an id kept from a world
// that is gone (a static slot, a test's leftover) never matches an object of
// a later world.
uint32_t NextGeneration() {
    // The counter wraps from 4294967295 to 0 and is then moved on to 1, so generation 0 is not
    // handed out.
    static uint32_t generation = 0;
    if (++generation == 0) ++generation;
    return generation;
}
}  // namespace

namespace detail {
Object* ResolveObject(ObjectId id) {
    return gCurrent ? gCurrent->Resolve(id) : nullptr;
}
ObjectId IdOf(const Object* object) {
    return object ? object->Id() : ObjectId{};
}
// The field name wins over the type name because it is more exact: a field called target gives
// "missing reference: field 'target'", and with neither name the bare text remains.
void ThrowMissing(const char* fieldName, const char* typeName) {
    std::string what = "missing reference";
    if (fieldName)
        what += std::string(": field '") + fieldName + "'";
    else if (typeName)
        what += std::string(" (") + typeName + ")";
    throw MissingReference(what);
}
double CurrentTime() {
    return gCurrent ? gCurrent->time().time : 0.0;
}
unsigned long long CurrentFrame() {
    return gCurrent ? gCurrent->time().frameCount : 0;
}
}  // namespace detail

World::World() {
    slots_.resize(1);  // slot 0 stays empty so a zero id never resolves
    // Worlds nest: the world that was current is remembered here, so a short-lived second world
    // can come and go without losing the first.
    previous_ = gCurrent;
    gCurrent = this;
    prefs_ = std::make_shared<Prefs>(std::make_shared<MemoryPrefsBackend>());
    SetServices(std::make_shared<NullAppServices>());
    callbacks_ = std::make_shared<CallbackQueue>();
}

World::~World() {
    // Coroutine frames go first, while the objects their locals may point to still exist. No
    // script hooks are called from here; objects are simply freed when owned_ is cleared, after
    // the lists of plain pointers to them.
    for (auto& rc : coroutines_) DestroyHandleChain(rc.handle);
    coroutines_.clear();
    scripts_.clear();
    roots_.clear();
    templates_.clear();
    owned_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

World* World::Current() {
    return gCurrent;
}

AdSdk& World::ads() {
    // Made on first use and given the world's own callback queue, so what the ads post there is
    // run by RunQueuedCallbacks.
    if (!ads_) ads_ = std::make_shared<AdSdk>(callbacks_);
    return *ads_;
}

// ---------------------------------------------------------------- objects

ObjectId World::Register(Object& o) {
    // Freed slots are used again, last freed first, with the generation Unregister gave them. Only
    // when none is free does the table grow.
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({nullptr, NextGeneration()});
    }
    slots_[slot].object = &o;
    o.id_ = {slot, slots_[slot].generation};
    return o.id_;
}

void World::Unregister(Object& o) {
    // Safe to call twice: the id is emptied at the end, and a slot that now holds another object
    // is left alone.
    if (o.id_.IsNull() || o.id_.slot >= slots_.size()) return;
    Slot& s = slots_[o.id_.slot];
    if (s.object != &o) return;
    s.object = nullptr;
    // The new generation is what makes old ids fail. If slot 3 had generation 7 and now gets 8, a
    // kept id of {3, 7} still finds the slot but no longer matches it, even after a new object
    // moves in.
    s.generation = NextGeneration();
    freeSlots_.push_back(o.id_.slot);
    o.id_ = {};
}

Object* World::Resolve(ObjectId id) const {
    if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

// The object is registered before it is attached, and it has no components yet, so no hook can run
// from here. The returned reference stays good when owned_ grows, since the vector holds pointers.
GameObject& World::CreateObject(const std::string& name, GameObject* parent) {
    owned_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& o = *owned_.back();
    Register(o);
    ++objectCount_;
    if (parent) {
        o.parent_ = parent;
        AttachChild(*parent, o);
    } else {
        AttachRoot(o);
    }
    return o;
}

GameObject& World::CreateTemplate(const std::string& name) {
    owned_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& o = *owned_.back();
    Register(o);
    ++objectCount_;
    // A template is owned and has an id like other objects but is not put in roots_, so walks that
    // start at the roots pass it by and a scene change does not collect it.
    o.isTemplateRoot_ = true;
    o.keepAlive_ = true;
    templates_.push_back(&o);
    return o;
}

// Copies one level, then calls itself for the children, noting each old id with its new one in
// remap. References are not touched here: one may point to an object further on in the tree that
// has no copy yet, so Instantiate rewrites them once the whole tree exists.
void World::CopyTree(const GameObject& from, GameObject& to, RefRemap& remap,
                     std::vector<std::pair<const Component*, Component*>>& copies) {
    remap.Add(from.Id(), to.Id());
    if (from.tag_ != to.tag_) {  // the copy is new, so not indexed yet
        to.tag_ = from.tag_;
        IndexTag(to);
    }
    to.transform_ = from.transform_;
    to.rect_ = from.rect_;
    to.components_.reserve(from.components_.size());
    for (const auto& c : from.components_) {
        std::unique_ptr<Component> copy = c->CloneComponent();
        // A component that cannot be cloned is logged and left out; the rest of the tree is still
        // copied. It gets no entry in remap.
        if (!copy) {
            Log::Error("cannot copy " + c->TypeName() + " on " + from.Path() +
                       ": the type is not registered");
            continue;
        }
        Component& adopted = to.AdoptComponent(std::move(copy));
        remap.Add(c->Id(), adopted.Id());
        copies.push_back({c.get(), &adopted});
    }
    to.children_.reserve(from.children_.size());
    for (const GameObject* child : from.children_) {
        GameObject& childCopy = CreateObject(child->name_, &to);
        // Set before the child's components are adopted, although the inactive root already keeps
        // their hooks from running.
        childCopy.activeSelf_ = child->activeSelf_;
        CopyTree(*child, childCopy, remap, copies);
    }
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    return Instantiate(original, original.transform_.localPosition,
                       original.transform_.localEulerAngles, parent);
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Vec3 euler,
                               GameObject* parent) {
    // Build the copy while inactive so no hook sees a half-made tree.
    GameObject& root = CreateObject(original.name_, parent);
    root.activeSelf_ = false;
    RefRemap remap;
    std::vector<std::pair<const Component*, Component*>> copies;
    CopyTree(original, root, remap, copies);
    // By now remap holds the whole tree, so references between copied parts can be turned towards
    // the copies whatever their order.
    for (auto& [from, to] : copies) to->RemapRefs(remap);
    if (parent) {
        root.SetPosition(position);
        root.SetEulerAngles(euler);
    } else {
        // Without a parent, local and world placement are the same, so the fields are written
        // directly.
        root.transform_.localPosition = position;
        root.transform_.localEulerAngles = euler;
    }
    // This is where the hooks of the copy run, if the original was active and the new parent is
    // too. An inactive original gives an inactive copy whose scripts wait until it is switched on.
    root.SetActive(original.activeSelf_);
    return root;
}

void World::Destroy(Object& object, float delay) {
    // Nothing is freed here. The object is queued by id and goes at the end of the frame in which
    // its time comes, so pointers to it held by running hooks last until then. A delay of zero or
    // less also marks it as pending at once.
    if (delay <= 0) object.destroyPending_ = true;
    pendingDestroy_.push_back({object.Id(), time_.time + std::max(0.0f, delay)});
}

void World::KeepAlive(GameObject& object) {
    // A scene change looks at roots only, so the mark has to be put on the topmost parent, and it
    // then keeps the whole tree.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->keepAlive_ = true;
}

namespace {
// Removes o from list; true when others after it moved up.
bool EraseFrom(std::vector<GameObject*>& list, GameObject* o) {
    auto it = std::find(list.begin(), list.end(), o);
    if (it == list.end()) return false;
    const bool shifted = it + 1 != list.end();
    list.erase(it);
    return shifted;
}
}  // namespace

void World::DetachRoot(GameObject& o) {
    if (o.parent_) {
        // Taking out the last entry leaves the other indexes right. Taking A from A, B, C leaves B
        // and C one too high, so the list is marked stale and renumbered when an order is next
        // asked for.
        if (EraseFrom(o.parent_->children_, &o)) o.parent_->childOrderStale_ = true;
        o.parent_ = nullptr;
    } else {
        if (EraseFrom(roots_, &o)) rootOrderStale_ = true;
        EraseFrom(templates_, &o);
    }
}

void World::AttachRoot(GameObject& o) {
    // While the list is stale the index is not worth setting, since Renumber will write all of
    // them.
    if (!rootOrderStale_) o.siblingIndex_ = static_cast<uint32_t>(roots_.size());
    roots_.push_back(&o);
}

void World::AttachChild(GameObject& parent, GameObject& o) {
    if (!parent.childOrderStale_) o.siblingIndex_ = static_cast<uint32_t>(parent.children_.size());
    parent.children_.push_back(&o);
    // The parent learns which component types came in below it; searches and activation use these
    // bits to pass by subtrees.
    parent.AddSubtreeBits(o.subtreeTypeBits_);
}

void World::OnTagChanged(GameObject& o, const std::string& oldTag) {
    if (Resolve(o.Id()) != &o) return;  // not one of this world's live objects
    UnindexTag(o, oldTag);
    IndexTag(o);
}

void World::IndexTag(GameObject& o) {
    if (o.tag_ == GameObject::kUntagged) return;
    std::vector<GameObject*>& list = tagged_[o.tag_];
    // Each object remembers its place in the tag list, which lets UnindexTag remove it without a
    // search.
    o.tagSlot_ = static_cast<uint32_t>(list.size());
    list.push_back(&o);
}

void World::UnindexTag(GameObject& o, const std::string& tag) {
    if (tag == GameObject::kUntagged) return;
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return;
    std::vector<GameObject*>& list = it->second;
    // Checks that the object really sits where it says, so an object that was not indexed under
    // this tag does no harm.
    if (o.tagSlot_ >= list.size() || list[o.tagSlot_] != &o) return;
    // The last entry fills the gap: removing A from A, B, C leaves C, B. The list therefore has no
    // useful order, and FindAllWithTag sorts what it finds.
    list[o.tagSlot_] = list.back();
    list[o.tagSlot_]->tagSlot_ = o.tagSlot_;
    list.pop_back();
    if (list.empty()) tagged_.erase(it);
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAdopted(GameObject& owner, Component& c) {
    c.owner_ = &owner;
    Register(c);
    if (auto* col = dynamic_cast<Collider2D*>(&c)) col->sequence = NextColliderSequence();
    auto* s = dynamic_cast<Script*>(&c);
    if (!s) return;
    ++owner.scriptCount_;
    owner.AddTypeBits(ScriptBit());
    // A copy starts its life anew.
    s->created_ = s->enableHookRan_ = s->firstFrameRan_ = s->destroyHookRan_ = false;
    if (!s->type_) s->type_ = Registry::Get().Find(std::type_index(typeid(*s)));
    if (s->type_)
        for (const FieldInfo& f : s->type_->fields)
            ForEachRef(f, f.address(*s), [](RefBase& ref, const FieldInfo& field) {
                ref.SetFieldName(field.name.c_str());
            });
    // On an inactive object the script just waits; ActivateTree calls CreateAndEnable for it
    // later.
    if (owner.activeInHierarchy()) CreateAndEnable(*s);
}

void World::CreateAndEnable(Script& s) {
    if (!s.created_) {
        // The flag is set before the hook, so a hook that leads back here cannot run OnCreate a
        // second time. The script also joins scripts_ first, which puts it ahead of scripts its
        // own OnCreate makes.
        s.created_ = true;
        scripts_.push_back(&s);
        RunGuarded(&s, "OnCreate", [&] { s.OnCreate(); });
    }
    // Asked after OnCreate because that hook may have disabled the script or switched its object
    // off. A disabled script on an active object thus gets OnCreate now and OnEnable only once it
    // is enabled.
    if (s.enabled_ && !s.enableHookRan_ && !s.destroyHookRan_ && s.Owner()->activeInHierarchy()) {
        s.enableHookRan_ = true;
        RunGuarded(&s, "OnEnable", [&] { s.OnEnable(); });
    }
}

void World::DisableScript(Script& s) {
    // enableHookRan_ means that an OnEnable is still waiting for its OnDisable, so the two hooks
    // stay paired. The frame loops read the same flag to tell whether a script is running.
    // firstFrameRan_ is kept, so enabling again does not repeat OnFirstFrame.
    if (!s.enableHookRan_) return;
    s.enableHookRan_ = false;
    RunGuarded(&s, "OnDisable", [&] { s.OnDisable(); });
}

void World::SetScriptEnabled(Script& s, bool enabled) {
    if (s.enabled_ == enabled) return;
    s.enabled_ = enabled;
    // On an inactive object only the wish is stored, and it takes effect when the object becomes
    // active.
    if (!s.Owner() || !s.Owner()->activeInHierarchy()) return;
    if (enabled)
        CreateAndEnable(s);
    else
        DisableScript(s);
}

void World::ActivateTree(GameObject& o) {
    // Hooks may add components or children, or switch objects off again.
    // Without scripts here no hook runs, so the components need no look.
    for (size_t i = 0; o.scriptCount_ > 0 && i < o.components_.size() && o.activeInHierarchy(); ++i)
        if (auto* s = dynamic_cast<Script*>(o.components_[i].get())) CreateAndEnable(*s);
    // The children as they were, on a stack shared by every level; o's own
    // state is asked again only after a hook ran, the one thing that changes it.
    const size_t base = treeScratch_.size();
    // Indexes are used instead of iterators because deeper levels push onto the same vector and
    // may move it. With base 3 and two children, this level owns entries 3 and 4, and a deeper one
    // starts at 5 and cuts back to 5.
    treeScratch_.insert(treeScratch_.end(), o.children_.begin(), o.children_.end());
    const size_t count = o.children_.size();
    bool active = o.activeInHierarchy();
    unsigned long long seen = hooksRun_;
    for (size_t k = 0; k < count; ++k) {
        if (hooksRun_ != seen) {
            active = o.activeInHierarchy();
            seen = hooksRun_;
        }
        GameObject* child = treeScratch_[base + k];
        // A hook of an earlier sibling may have unregistered, moved or switched off this child, so
        // it must still be live, still belong here and still be active itself. The bit test then
        // skips branches without scripts.
        if (active && Resolve(child->Id()) == child && child->parent_ == &o && child->activeSelf_ &&
            child->MayHaveBelow(ScriptBit()))
            ActivateTree(*child);
    }
    treeScratch_.resize(base);
}

void World::DeactivateTree(GameObject& o) {
    for (size_t i = 0; o.scriptCount_ > 0 && i < o.components_.size(); ++i)
        if (auto* s = dynamic_cast<Script*>(o.components_[i].get())) {
            // Coroutines stop even for a script that was already disabled, since disabling a
            // script alone does not stop them. Delayed calls are left in place here.
            StopCoroutines(*s, nullptr);
            DisableScript(*s);
        }
    const size_t base = treeScratch_.size();
    treeScratch_.insert(treeScratch_.end(), o.children_.begin(), o.children_.end());
    const size_t count = o.children_.size();
    for (size_t k = 0; k < count; ++k) {
        GameObject* child = treeScratch_[base + k];
        if (Resolve(child->Id()) == child && child->parent_ == &o && child->activeSelf_ &&
            child->MayHaveBelow(ScriptBit()))
            DeactivateTree(*child);
    }
    treeScratch_.resize(base);
}

// The caller passes the state from before its change. Only a real switch in the hierarchy counts:
// turning an object on below an inactive parent is false before and after, so no hook runs.
void World::OnActiveChanged(GameObject& o, bool wasActive) {
    bool now = o.activeInHierarchy();
    if (!wasActive && now)
        ActivateTree(o);
    else if (wasActive && !now)
        DeactivateTree(o);
}

void World::OnParentChanged(GameObject& o, bool wasActive) {
    OnActiveChanged(o, wasActive);
}

void World::DestroyComponentNow(Component& c) {
    if (auto* s = dynamic_cast<Script*>(&c)) {
        // The hooks run while the component still has its id and owner, OnDisable before
        // OnDestroy. A script whose OnCreate never ran gets no OnDestroy.
        DisableScript(*s);
        if (s->created_ && !s->destroyHookRan_) {
            s->destroyHookRan_ = true;
            RunGuarded(s, "OnDestroy", [&] { s->OnDestroy(); });
        }
        // Done after the hooks, so that calls they scheduled are cancelled as well.
        CancelCalls(*s, nullptr);
        StopCoroutines(*s, nullptr);
        // The entry is emptied, not erased, because the frame loops walk scripts_ by index and
        // erasing would make them skip a script. CompactScripts removes the gaps at the end of the
        // frame.
        std::replace(scripts_.begin(), scripts_.end(), s, static_cast<Script*>(nullptr));
    }
    Unregister(c);
    GameObject* owner = c.owner_;
    if (!owner) return;
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            if (dynamic_cast<Script*>(&c)) --owner->scriptCount_;
            // This frees the component, so c must not be used below; the script count is lowered
            // first because it still needs the type.
            list.erase(it);
            break;
        }
    // Rebuilt from what is left instead of clearing one bit, as another component may share that
    // bit.
    owner->componentTypeBits_ = owner->scriptCount_ > 0 ? ScriptBit() : 0;
    for (const auto& other : list) {
        const Component& kept = *other;
        owner->componentTypeBits_ |= ComponentTypeBit(typeid(kept));
    }
}

// Destroys a whole tree in stages: all OnDisable hooks, then all OnDestroy hooks, then ids, then
// memory. A hook can therefore still reach every object of the tree. A root that no longer
// resolves is ignored.
void World::DestroyNow(GameObject& root) {
    if (Resolve(root.Id()) != &root) return;
    std::vector<GameObject*> tree;
    Visit(root, [&](GameObject& o) { tree.push_back(&o); });
    if (root.activeInHierarchy()) {
        for (GameObject* o : tree)
            for (auto& c : o->components_)
                if (auto* s = dynamic_cast<Script*>(c.get())) DisableScript(*s);
    }
    // Walked by index because OnDestroy may add components and so move the vector. The flag is set
    // before the call and keeps the hook from running twice.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* s = dynamic_cast<Script*>(o->components_[i].get()))
                if (s->created_ && !s->destroyHookRan_) {
                    s->destroyHookRan_ = true;
                    RunGuarded(s, "OnDestroy", [&] { s->OnDestroy(); });
                }
    // Hooks above may have created children under the tree; take them too.
    tree.clear();
    Visit(root, [&](GameObject& o) { tree.push_back(&o); });
    DetachRoot(root);
    // Every id in the tree is given up before any object is freed, so a lookup made while the
    // memory goes finds nothing instead of a half-destroyed object.
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            if (auto* s = dynamic_cast<Script*>(c.get())) {
                CancelCalls(*s, nullptr);
                StopCoroutines(*s, nullptr);
                std::replace(scripts_.begin(), scripts_.end(), s, static_cast<Script*>(nullptr));
            }
            Unregister(*c);
        }
        UnindexTag(*o, o->tag_);
        Unregister(*o);
    }
    for (GameObject* o : tree) {
        auto it = std::find_if(owned_.begin(), owned_.end(),
                               [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (it != owned_.end()) {
            // The order of owned_ has no meaning here, so the last entry takes the place and the
            // removal moves nothing else. The search before it is linear.
            std::swap(*it, owned_.back());
            owned_.pop_back();
            --objectCount_;
        }
    }
}

// ---------------------------------------------------------------- queries

void World::Visit(GameObject& o, const std::function<void(GameObject&)>& fn) const {
    fn(o);
    for (GameObject* child : o.children_) Visit(*child, fn);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    // A copy, so that fn may add or remove roots during the walk. Roots added meanwhile are not
    // visited.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots) Visit(*r, fn);
}

void World::VisitWith(GameObject& o, uint64_t typeBits,
                      const std::function<void(GameObject&)>& fn) const {
    // The bits may say yes without such a component being there, so fn still has to check. A clear
    // answer for the whole branch saves walking it.
    if (o.MayHaveComponent(typeBits)) fn(o);
    for (GameObject* child : o.children_)
        if (child->MayHaveBelow(typeBits)) VisitWith(*child, typeBits, fn);
}

void World::ForEachObjectWith(uint64_t typeBits, const std::function<void(GameObject&)>& fn) const {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots)
        if (r->MayHaveBelow(typeBits)) VisitWith(*r, typeBits, fn);
}

GameObject* World::FindByNameIn(GameObject& o, const std::string& name) const {
    // An inactive object hides its whole subtree from the search. Among active ones the first
    // match wins, parents before children.
    if (!o.activeSelf_) return nullptr;
    if (o.name_ == name) return &o;
    for (GameObject* child : o.children_)
        if (GameObject* found = FindByNameIn(*child, name)) return found;
    return nullptr;
}

GameObject* World::FindByName(const std::string& name) const {
    for (GameObject* r : roots_)
        if (GameObject* found = FindByNameIn(*r, name)) return found;
    return nullptr;
}

void World::CollectTag(GameObject& o, const std::string& tag, std::vector<GameObject*>& out) const {
    if (!o.activeSelf_) return;
    if (o.tag_ == tag) out.push_back(&o);
    for (GameObject* child : o.children_) CollectTag(*child, tag, out);
}

void World::Renumber(const std::vector<GameObject*>& list, bool& stale) {
    if (!stale) return;
    for (size_t i = 0; i < list.size(); ++i) list[i]->siblingIndex_ = static_cast<uint32_t>(i);
    stale = false;
}

// Appends the object's place as sibling indexes from the root down. The climb collects them bottom
// up: the second child of the first child of the third root gives 1, 0, 2, which is reversed to 2,
// 0, 1. Returns false, with key cut back to its old length, when the object or a parent is
// inactive or the top is not in roots_, as with a template.
bool World::SceneOrderKey(const GameObject& o, std::vector<size_t>& key) const {
    const size_t start = key.size();
    const GameObject* at = &o;
    for (;; at = at->parent_) {
        if (!at->activeSelf_) break;
        if (!at->parent_) {
            Renumber(roots_, rootOrderStale_);
            if (at->siblingIndex_ >= roots_.size() || roots_[at->siblingIndex_] != at) break;
            key.push_back(at->siblingIndex_);
            std::reverse(key.begin() + static_cast<std::ptrdiff_t>(start), key.end());
            return true;
        }
        Renumber(at->parent_->children_, at->parent_->childOrderStale_);
        key.push_back(at->siblingIndex_);
    }
    key.resize(start);
    return false;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    if (tag == GameObject::kUntagged) {
        // Nearly everything: walking the world is cheaper than ordering it.
        for (GameObject* r : roots_) CollectTag(*r, tag, out);
        return out;
    }
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    // The found objects in walk order: sorted by their places, root first.
    struct Found {
        GameObject* object;
        size_t begin, end;
    };
    std::vector<Found> found;
    std::vector<size_t> keys;
    for (GameObject* o : it->second) {
        const size_t begin = keys.size();
        // All keys share one vector and each result keeps its begin and end as positions, since
        // pointers would break when the vector grows.
        if (SceneOrderKey(*o, keys)) found.push_back({o, begin, keys.size()});
    }
    // A shorter key that starts a longer one sorts first, so 2, 0 comes before 2, 0, 1 and that
    // before 2, 1. This is the parent-first order that CollectTag gives.
    std::sort(found.begin(), found.end(), [&keys](const Found& a, const Found& b) {
        return std::lexicographical_compare(keys.begin() + static_cast<std::ptrdiff_t>(a.begin),
                                            keys.begin() + static_cast<std::ptrdiff_t>(a.end),
                                            keys.begin() + static_cast<std::ptrdiff_t>(b.begin),
                                            keys.begin() + static_cast<std::ptrdiff_t>(b.end));
    });
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.object);
    return out;
}

// For "A/B/C" the root A is looked up here and "B/C" is left to it. The first root with the name
// decides: if the rest is not found there, later roots of the same name are not tried. Unlike
// FindByName, this does not test whether the root is active.
GameObject* World::FindPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* r : roots_)
        if (r->name_ == head)
            return slash == std::string::npos ? r : r->FindPath(path.substr(slash + 1));
    return nullptr;
}

void World::SetScreenSize(int width, int height) {
    // Kept at 1 or more, so a minimised window's zero size cannot lead to a division by zero.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void World::SetScreenDpi(float dpi) {
    // A value that is zero, negative or not finite is ignored and the old one stays.
    if (std::isfinite(dpi) && dpi > 0) screenDpi_ = dpi;
}

Camera* World::MainCamera() const {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    ForEachObjectWith(ComponentTypeBitOf<Camera>(), [&](GameObject& o) {
        // The walk cannot be broken off, so once a tagged camera is found the remaining visits
        // return at once. Without one, the first active camera in walk order is used.
        if (tagged || !o.activeInHierarchy()) return;
        if (auto* c = o.GetComponent<Camera>()) {
            if (!first) first = c;
            if (o.tag_ == "MainCamera") tagged = c;
        }
    });
    return tagged ? tagged : first;
}

// ---------------------------------------------------------------- guarded calls

namespace {
std::string WhoOf(const Script* script) {
    return script ? script->TypeName() : std::string("engine");
}
const GameObject* WhereOf(const Script* script) {
    return script ? script->Owner() : nullptr;
}
}  // namespace

void World::RunGuarded(const Script* script, const char* operation,
                       const std::function<void()>& fn) {
    // Counted before the call; ActivateTree compares this number to learn whether a hook may have
    // changed the active state.
    ++hooksRun_;
    engine::RunGuarded(WhoOf(script), WhereOf(script), operation, fn);
}

// ---------------------------------------------------------------- delayed calls

void World::ScheduleCall(Script& s, const std::string& op, float delay, float period) {
    if (period < 0 || (period == 0 && std::isnan(period))) period = 0;
    DelayedCall call;
    call.script = s.Id();
    call.operation = op;
    call.firstDue = time_.time + std::max(0.0f, delay);
    call.period = period;
    // The sequence breaks ties between calls due at the same time and tells RunDelayedCalls which
    // ones are new.
    call.sequence = ++callSequence_;
    calls_.push_back(std::move(call));
}

void World::CancelCalls(const Script& s, const std::string* op) {
    // Only marks the calls, because this can be called from an operation that RunDelayedCalls is
    // running; the entries are erased when it ends. A null op means every call of the script.
    for (auto& c : calls_)
        if (c.script == s.Id() && (!op || c.operation == *op)) c.cancelled = true;
}

bool World::HasCall(const Script& s, const std::string& op) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.script == s.Id() && c.operation == op) return true;
    return false;
}

void World::RunDelayedCalls() {
    // Calls made while this step runs wait for the next frame, so a call that
    // schedules itself cannot spin.
    const unsigned long long last = callSequence_;
    const double now = time_.time + kTimeEpsilon;
    for (;;) {
        DelayedCall* next = nullptr;
        // The earliest due call is searched for anew on each round, because the operation just run
        // may have added or cancelled some. With a first due time of 1.0, a period of 0.5 and a
        // frame ending at 2.1, a repeating call runs for 1.0, 1.5 and 2.0, mixed by due time with
        // the others.
        for (auto& c : calls_) {
            if (c.cancelled || c.sequence > last || c.Due() > now) continue;
            if (!next || c.Due() < next->Due() ||
                (c.Due() == next->Due() && c.sequence < next->sequence))
                next = &c;
        }
        if (!next) break;
        // Copied out, since the operation may schedule calls and move the vector, after which next
        // is no longer valid. The entry is also settled before the call, so HasCall is already
        // false inside a one-shot operation unless it was scheduled again.
        ObjectId target = next->script;
        std::string op = next->operation;
        if (next->period > 0)
            ++next->runs;
        else
            next->cancelled = true;
        auto* s = dynamic_cast<Script*>(Resolve(target));
        if (!s) {
            // Without this a repeating call would outlive its script and be looked at for every
            // period.
            next->cancelled = true;
            continue;
        }
        s->CallOperation(op);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const DelayedCall& c) { return c.cancelled; }),
                 calls_.end());
}

// ---------------------------------------------------------------- coroutines

void World::DestroyHandleChain(Coroutine::Handle h) {
    if (!h) return;
    // Frees the innermost frame first and clears the link to it, so no frame is left pointing at
    // one that is gone.
    DestroyHandleChain(h.promise().inner);
    h.promise().inner = {};
    h.destroy();
}

void World::AddCoroutine(Script& s, Coroutine c, const std::string& name) {
    if (!c.IsValid()) return;
    if (!s.Owner() || !s.Owner()->activeInHierarchy()) {
        Log::Error("coroutine '" + name + "' of " + s.TypeName() + " on " +
                   (s.Owner() ? s.Owner()->Path() : std::string("-")) +
                   " not started: the object is inactive");
        return;
    }
    // Release hands the frame over to this list, and DestroyHandleChain frees it later. The
    // routine then runs at once up to its first wait, inside the caller's own call.
    coroutines_.push_back({s.Id(), name, c.Release(), false});
    size_t index = coroutines_.size() - 1;
    if (!ResumeCoroutine(coroutines_[index])) {
        // Finished or failed before its first wait.
        coroutines_[index].stopped = true;
    }
}

void World::StopCoroutines(const Script& s, const std::string* name) {
    // Only marked, as a coroutine may stop itself and its frame must not be destroyed while it is
    // running. RunCoroutines frees it later.
    for (auto& rc : coroutines_)
        if (!rc.stopped && rc.script == s.Id() && (!name || rc.name == *name)) rc.stopped = true;
}

int World::CountCoroutines(const Script& s) const {
    int n = 0;
    for (const auto& rc : coroutines_)
        if (!rc.stopped && rc.script == s.Id()) ++n;
    return n;
}

// Resumes the innermost frame of the chain; returns false once the whole
// chain has finished (or failed).
bool World::ResumeCoroutine(RunningCoroutine& entry) {
    // Copied before anything is resumed: entry may lie in coroutines_, which can grow and move
    // while the routine runs.
    const ObjectId scriptId = entry.script;
    const Coroutine::Handle top = entry.handle;
    const std::string name = entry.name;
    auto* script = dynamic_cast<Script*>(Resolve(scriptId));
    for (;;) {
        Coroutine::Handle parent{};
        Coroutine::Handle h = top;
        // Follows the chain of awaited routines to the one that can go on. If the outer one has
        // just awaited a fresh inner one, the first round resumes the outer, the second starts the
        // inner, and if that ends at once the third continues the outer.
        while (h.promise().wait == Coroutine::WaitKind::Inner && h.promise().inner) {
            parent = h;
            h = h.promise().inner;
        }
        h.promise().wait = Coroutine::WaitKind::None;
        h.promise().started = true;
        std::string op = "coroutine " + (name.empty() ? std::string("(unnamed)") : name);
        RunGuarded(script, op.c_str(), [&] { h.resume(); });
        // An error in an inner routine ends the whole chain; the routines awaiting it are not
        // resumed. The frames stay for RunCoroutines to free.
        if (h.promise().error) {
            ReportFailure(WhoOf(script), WhereOf(script), op, h.promise().error);
            return false;
        }
        if (!h.done()) {
            // Awaiting a routine that has not run yet: start it at once.
            const auto& p = h.promise();
            if (p.wait == Coroutine::WaitKind::Inner && p.inner && !p.inner.promise().started)
                continue;
            return true;
        }
        // The outermost routine has finished. Its handle is left alone, because the list entry
        // still refers to it.
        if (!parent) return false;
        // The inner routine ended: its caller goes on within the same step.
        parent.promise().inner = {};
        parent.promise().wait = Coroutine::WaitKind::None;
        h.destroy();
    }
}

void World::RunCoroutines() {
    // Coroutines started during this pass lie beyond count. They already ran up to their first
    // wait in AddCoroutine and are next looked at in a later frame.
    const size_t count = coroutines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (coroutines_[i].stopped) continue;
        Coroutine::Handle h = coroutines_[i].handle;
        // The wait that counts is that of the innermost routine; the outer ones are only waiting
        // for it.
        while (h.promise().wait == Coroutine::WaitKind::Inner && h.promise().inner)
            h = h.promise().inner;
        const auto& p = h.promise();
        bool ready = false;
        switch (p.wait) {
            case Coroutine::WaitKind::Seconds:
                // The frame test makes even a wait of zero seconds last until the next frame: one
                // begun in frame 10 cannot end before frame 11.
                ready = time_.frameCount > p.frame && time_.time + kTimeEpsilon >= p.wakeTime;
                break;
            case Coroutine::WaitKind::Frame:
                ready = time_.frameCount > p.frame;
                break;
            default:
                ready = true;
        }
        if (!ready) continue;
        RunningCoroutine entry = coroutines_[i];  // the vector may grow while it runs
        // Written through the index, because entry is a copy and the list may have moved.
        if (!ResumeCoroutine(entry)) coroutines_[i].stopped = true;
    }
    // Frames are destroyed only here, when none started by this pass is still running.
    for (auto& rc : coroutines_)
        if (rc.stopped && rc.handle) {
            DestroyHandleChain(rc.handle);
            rc.handle = {};
        }
    coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                     [](const RunningCoroutine& rc) { return !rc.handle; }),
                      coroutines_.end());
}

// ---------------------------------------------------------------- frame

void World::RunFirstFrames() {
    // Scripts made by a first-frame hook get theirs in this same step.
    for (size_t i = 0; i < scripts_.size(); ++i) {
        Script* s = scripts_[i];
        // The entry may have been emptied by a destruction, and a disabled script keeps its turn
        // until it is enabled.
        if (!s || s->firstFrameRan_ || !s->enableHookRan_) continue;
        s->firstFrameRan_ = true;
        RunGuarded(s, "OnFirstFrame", [&] { s->OnFirstFrame(); });
    }
}

void World::RunEveryFrame() {
    // Scripts made during this step wait for the next frame.
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        Script* s = scripts_[i];
        // An older script enabled for the first time during this loop has not had OnFirstFrame
        // yet, so its OnFrame waits for the next frame too.
        if (!s || !s->firstFrameRan_ || !s->enableHookRan_) continue;
        RunGuarded(s, "OnFrame", [&] { s->OnFrame(); });
    }
}

void World::CompactScripts() {
    scripts_.erase(std::remove(scripts_.begin(), scripts_.end(), nullptr), scripts_.end());
}

void World::SetServices(std::shared_ptr<AppServices> s) {
    services_ = WithParentalGate(std::move(s), *this);
}

void World::RunQueuedCallbacks() {
    // Runs before the drain, so that callbacks posted by this update are still called in the same
    // step. If the ads were never asked for, they are not made here.
    if (ads_) ads_->Update(time_.time);
    callbacks_->Drain(
        [this](const CallbackQueue::Callback& c) { RunGuarded(nullptr, "queued callback", c); });
}

// One frame, in this order:
// 1. Input snapshot from the backend (pointer down/up this frame, position, touches, keys);
//    overlays (parental gate, ads) take what lands on them, and the rest of
//    the frame does not see it.
// 1a. Queued callbacks: the ad networks' timers follow engine time, then every
//    callback posted from any thread before this step runs, in posting order.
// 2. First-frame hooks of scripts that became enabled since their last chance, in
//    creation order.
// 3. Every-frame hooks of enabled scripts on active objects, in creation order.
// 4. Delayed calls that are due, by due time; a repeating call runs once per elapsed
//    period, so in a long frame it catches up.
// 5. Coroutines whose wait is over (seconds, or one frame).
// 6. Animators: parameters, transitions, clip curves, animation events.
// 7. Audio: sources start, end and free their one-shot helpers.
// 8. UI layout (rectangles, grids), scroll view inertia.
// 9. Render (when a backend is attached): this frame's state, laid out.
// 10. End of frame: pending destructions (refs go empty), then a pending scene load.
//     A scene loaded here is first drawn by the next frame, after its scripts'
//     first-frame hooks and its first layout.
void World::Step(float dt) {
    // Written as a negated test so that a NaN, which fails every comparison, becomes 0 just like a
    // negative or infinite step. Time therefore never runs backwards.
    if (!(dt >= 0) || std::isinf(dt)) dt = 0;
    input_.BeginFrame();
    RouteOverlayInput(*this);
    ++time_.frameCount;
    time_.deltaTime = dt;
    time_.time += dt;
    // Moves a fifth of the way to the new step: from 0.02, a single slow frame of 0.12 gives 0.02
    // + 0.2 * 0.10 = 0.04. The first frame has no past, so it takes dt as it is.
    time_.smoothDeltaTime =
        time_.frameCount == 1 ? dt : time_.smoothDeltaTime + 0.2f * (dt - time_.smoothDeltaTime);

    RunQueuedCallbacks();
    RunFirstFrames();
    RunEveryFrame();
    RunDelayedCalls();
    RunCoroutines();
    if (systems_.animate) systems_.animate(*this, dt);
    if (systems_.audio) systems_.audio(*this, dt);
    if (systems_.layout) systems_.layout(*this, dt);
    if (systems_.render) systems_.render(*this);
    FlushEndOfFrame();
}

void World::RequestSceneChange(std::string sceneName, std::function<void(World&)> build) {
    // Only noted here and carried out at the end of the frame, so a hook can ask for a new scene
    // without destroying its own object under itself. A second request in the same frame replaces
    // the first.
    pendingSceneName_ = std::move(sceneName);
    pendingScene_ = std::move(build);
    scenePending_ = true;
}

void World::FlushEndOfFrame() {
    // Destruction hooks may ask for more destructions; take those too.
    for (int round = 0; round < 8 && !pendingDestroy_.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (const auto& p : pendingDestroy_)
            (p.due <= time_.time + kTimeEpsilon ? due : later).push_back(p);
        // Swapped in before anything is destroyed, so what the hooks add joins the list for the
        // next round. After eight rounds the remainder waits for the next frame, which stops hooks
        // that keep asking from holding up this one.
        pendingDestroy_ = std::move(later);
        if (due.empty()) break;
        for (const auto& p : due) {
            Object* o = Resolve(p.id);
            // Normal when an object was queued twice or went with its parent: its id no longer
            // resolves.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
    if (scenePending_) {
        // Cleared before build runs, so a scene that asks for another one while being built gets
        // it at the end of the next frame.
        scenePending_ = false;
        auto build = std::move(pendingScene_);
        pendingScene_ = nullptr;
        // Collected first because DestroyNow takes entries out of roots_, which would upset a loop
        // over it.
        std::vector<GameObject*> doomed;
        for (GameObject* r : roots_)
            if (!r->keepAlive_) doomed.push_back(r);
        for (GameObject* r : doomed) DestroyNow(*r);
        sceneName_ = pendingSceneName_;
        if (build) build(*this);
    }
    // No loop over scripts_ is running at this point, so the emptied entries can go; the order of
    // the rest, which sets the order of hooks, is kept.
    CompactScripts();
}

}  // namespace engine
