/*
 * Lets a template field hold either a direct object id or a shared record with a path and a
 * loader. Whether named_ is set decides which of the two is read, and TryGet is the step that
 * builds a named template.
 */
#include "engine/prefab.h"

#include "engine/object.h"

namespace engine {

Prefab::Prefab(GameObject* root) {
    id_ = detail::IdOf(root);
}

Prefab& Prefab::operator=(GameObject* root) {
    id_ = detail::IdOf(root);
    // Drops this copy's share only; other copies keep the named record.
    named_.reset();
    return *this;
}

void Prefab::Defer(std::string path, Loader load) {
    id_ = {};
    named_ = std::make_shared<Named>(Named{std::move(path), std::move(load), {}});
}

GameObject* Prefab::TryGet() const {
    if (!named_) return static_cast<GameObject*>(detail::ResolveObject(id_));
    if (GameObject* root = named_->root.TryGet()) return root;
    GameObject* root = named_->load ? named_->load(named_->path) : nullptr;
    // Stored in the shared record, so the next TryGet on any copy finds it. After a null result
    // the next use calls the loader again.
    named_->root = root;
    return root;
}

GameObject& Prefab::Get() const {
    GameObject* root = TryGet();
    if (!root) detail::ThrowMissing(fieldName_, "template");
    return *root;
}

bool Prefab::IsBuilt() const {
    return named_ ? named_->root.TryGet() != nullptr : detail::ResolveObject(id_) != nullptr;
}

std::string Prefab::Path() const {
    return named_ ? named_->path : std::string();
}

}  // namespace engine
