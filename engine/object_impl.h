/*
 * Adds components to an object and looks them up by type, on the object alone or down through its
 * children. Single-object lookups ask MayHave first, then confirm each candidate with
 * dynamic_cast. The InChildren variants recurse over children_ and reuse those lookups at every
 * level.
 */
#pragma once
// Template members of GameObject (included from object.h).
#include <type_traits>

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move, since component is null afterwards while the object it pointed to
    // stays where it is.
    T& added = *component;
    AdoptComponent(std::move(component));
    return added;
}

template <class T>
bool GameObject::MayHave() const {
    // A final type can only be matched by itself, so its type bit settles the matter. Otherwise a
    // derived component may match under another bit, and only the cast can tell.
    if constexpr (std::is_final_v<T>) {
        return MayHaveComponent(ComponentTypeBitOf<T>());
    } else {
        return true;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    if (!MayHave<T>()) return nullptr;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if (!MayHave<T>()) return out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole branch, not just for itself.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : children_)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

}  // namespace engine
