#include "engine/instance_slot.h"

#include <algorithm>

namespace engine {
namespace {
// Slots are statics of many translation units: the list is made on first use.
std::vector<detail::SlotBase*>& Slots() {
    static std::vector<detail::SlotBase*> slots;
    return slots;
}
}  // namespace

namespace detail {
SlotBase::SlotBase() {
    Slots().push_back(this);
}
SlotBase::~SlotBase() {
    auto& slots = Slots();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}
}  // namespace detail

void ResetInstanceSlots() {
    for (detail::SlotBase* slot : Slots()) slot->Reset();
}

}  // namespace engine
