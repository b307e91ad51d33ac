#pragma once
// Exact-type component lookups for the per-frame UI passes. UI component
// classes are final, so an exact type match finds the same components as
// GetComponent does, without dynamic_cast's walk over the class hierarchy
// (the largest cost of a layout pass over hundreds of images). Comparing
// type_info objects may compare names; the answer per type_info object is
// remembered, so a pass mostly compares addresses.
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

template <class T>
bool IsExactly(const Component& c) {
    const std::type_info& type = typeid(c);
    if (&type == &typeid(T)) return true;
    thread_local std::vector<std::pair<const std::type_info*, bool>> seen;
    for (const auto& [info, is] : seen)
        if (info == &type) return is;
    bool is = type == typeid(T);
    seen.emplace_back(&type, is);
    return is;
}

// Whether o may have a component of exactly type T: most objects a pass
// walks have none, and this answers without reading their components.
template <class T>
bool MayHaveUiComponent(const GameObject& o) {
    return o.MayHaveComponent(ComponentTypeBitOf<T>());
}

template <class T>
T* FindUiComponent(const GameObject& o) {
    if (!MayHaveUiComponent<T>(o)) return nullptr;
    for (const auto& c : o.components())
        if (IsExactly<T>(*c)) return static_cast<T*>(c.get());
    return nullptr;
}

template <class T, class Fn>
void ForEachUiComponent(const GameObject& o, Fn&& fn) {
    if (!MayHaveUiComponent<T>(o)) return;
    for (const auto& c : o.components())
        if (IsExactly<T>(*c)) fn(*static_cast<T*>(c.get()));
}

}  // namespace engine
