#pragma once
// A template (prefab) field that a scene file may name by path and that is
// then built the first time it is used rather than with the scene, so a
// catalogue can name every shape's template (and, through it, its pictures)
// while a screen builds only those it shows. A template given directly (from
// code, or {"object": ...} in a file) is used as it is.
//
// Copies share one named template: whichever copy is used first builds it
// for all. A named template that cannot be built reads as empty (the loader
// logs why, once); one that was built and destroyed is built again.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/ref.h"

namespace engine {

class GameObject;

class Prefab : public RefBase {
  public:
    // Builds the template file at path; null when it cannot.
    using Loader = std::function<GameObject*(const std::string& path)>;

    Prefab() = default;
    Prefab(std::nullptr_t) {}
    Prefab(GameObject* root);
    Prefab& operator=(GameObject* root);

    // Names the template file that `load` builds when it is first used.
    void Defer(std::string path, Loader load);

    // The template root, built now if it was only named; null when there is
    // none or it cannot be built.
    GameObject* TryGet() const;
    // The same; throws MissingReference when there is none.
    GameObject& Get() const;
    GameObject* operator->() const { return &Get(); }
    explicit operator bool() const { return TryGet() != nullptr; }
    bool IsEmpty() const { return TryGet() == nullptr; }

    // True when the template exists now (a named one not used yet does not).
    bool IsBuilt() const;
    // The file named; empty for a template given directly.
    std::string Path() const;

  private:
    struct Named {
        std::string path;
        Loader load;
        Ref<GameObject> root;
    };
    std::shared_ptr<Named> named_;
};

}  // namespace engine
