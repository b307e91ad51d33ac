#pragma once
// A member that copies of its owner start without: code listeners and
// runtime state of UI components, which belong to the object they were made
// for, not to an instantiated copy of it.
namespace engine {

template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) {
        value = T{};
        return *this;
    }
};

}  // namespace engine
