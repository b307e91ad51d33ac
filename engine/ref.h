#pragma once
// Weak handles to engine objects. A Ref holds a slot index and a generation
// in the current world's object table; it reads empty once its target has
// been destroyed (at the end of the frame in which destruction was asked).
// Dereferencing an empty Ref throws MissingReference, which the engine catches
// at the boundary of the hook, delayed call, coroutine step or operation.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

class Object;

struct ObjectId {
    uint32_t slot = 0;  // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    bool IsNull() const { return slot == 0; }
};

class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {
// Looks the id up in the current world; null when the target is gone.
Object* ResolveObject(ObjectId id);
ObjectId IdOf(const Object* object);
[[noreturn]] void ThrowMissing(const char* fieldName, const char* typeName);
}  // namespace detail

class RefBase {
  public:
    ObjectId Id() const { return id_; }
    // The scene-contract name of the field that holds this ref, when known.
    const char* FieldName() const { return fieldName_; }
    void SetFieldName(const char* name) { fieldName_ = name; }
    Object* GetObject() const { return detail::ResolveObject(id_); }
    void SetId(ObjectId id) { id_ = id; }

  protected:
    ObjectId id_{};
    const char* fieldName_ = nullptr;
};

template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { id_ = detail::IdOf(target); }
    Ref& operator=(T* target) {
        id_ = detail::IdOf(target);
        return *this;
    }

    // The target, or null when empty or destroyed.
    T* TryGet() const { return static_cast<T*>(detail::ResolveObject(id_)); }
    // The target; throws MissingReference when empty or destroyed.
    T& Get() const {
        T* t = TryGet();
        if (!t) detail::ThrowMissing(fieldName_, "reference");
        return *t;
    }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    // True while the target is alive.
    explicit operator bool() const { return TryGet() != nullptr; }
    bool IsEmpty() const { return TryGet() == nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return TryGet() == o; }
};

}  // namespace engine
