#pragma once
// A class's one registered instance ("the" controller, "the" catalogue): a
// slot that a candidate fills when it is empty or when its holder is gone
// (destroyed, or of a world that is gone), and that reads empty from then on.
// With a Kept type the slot also owns what its holder handed over, which stays
// readable after the holder is gone until the next holder replaces it.
//
// Slots are statics of script classes; ResetInstanceSlots empties them all at
// once (tests start each case from no instances).
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/ref.h"

namespace engine {

namespace detail {
class SlotBase {
  public:
    SlotBase();
    virtual ~SlotBase();
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;
    virtual void Reset() = 0;
};
struct NothingKept {};
}  // namespace detail

// Empties every instance slot of the process.
void ResetInstanceSlots();

template <class T, class Kept = detail::NothingKept>
class InstanceSlot : public detail::SlotBase {
    static constexpr bool kKeeps = !std::is_same_v<Kept, detail::NothingKept>;

  public:
    // What the slot hands out: the holder, or what the holder handed over.
    using Value = std::conditional_t<kKeeps, Kept, T>;

    // Fills the slot with candidate when it is empty or its holder is gone;
    // true when candidate holds it now (also when it already did).
    bool Claim(T& candidate) requires(!kKeeps) { return Take(candidate); }
    // The same, keeping value with it when candidate takes the slot.
    bool Claim(T& candidate, Kept value) requires kKeeps {
        T* before = holder_.TryGet();
        if (!Take(candidate)) return false;
        if (before != &candidate) kept_ = std::make_unique<Kept>(std::move(value));
        return true;
    }

    // The live holder, or null.
    T* Holder() const { return holder_.TryGet(); }
    // True while a holder is alive.
    bool IsHeld() const { return Holder() != nullptr; }

    // The value, or null when there is none.
    Value* TryGet() const {
        if constexpr (kKeeps)
            return kept_.get();
        else
            return Holder();
    }
    bool IsEmpty() const { return TryGet() == nullptr; }
    // The value; throws MissingReference when there is none.
    Value& Get() const {
        Value* v = TryGet();
        if (!v) detail::ThrowMissing(nullptr, "instance");
        return *v;
    }
    Value* operator->() const { return &Get(); }
    operator Value*() const { return TryGet(); }

    void Reset() override {
        holder_ = nullptr;
        if constexpr (kKeeps) kept_.reset();
    }

  private:
    bool Take(T& candidate) {
        T* current = holder_.TryGet();
        if (current && current != &candidate) return false;
        holder_ = &candidate;
        return true;
    }

    Ref<T> holder_;
    std::unique_ptr<Kept> kept_;  // used only when Kept is given
};

}  // namespace engine
