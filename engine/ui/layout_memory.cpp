/*
 * Finds and prunes entries by the slot and generation of an object id. FindOrAdd makes pages as
 * slots need them; KeepOnly empties entries of other passes and frees pages left with none. The
 * caller must write the current pass into each entry it wants kept.
 */
#include "engine/ui/layout_memory.h"

namespace engine {

SyncedPlaces::Synced& SyncedPlaces::FindOrAdd(ObjectId id, bool& fresh) {
    if (id.IsNull()) {
        fresh = !hasNull_;
        if (fresh) {
            hasNull_ = true;
            null_ = {};
            ++count_;
        }
        return null_;
    }
    // Slot 600 lands in page 2, entry 88. Growing pages_ moves only the pointers, so references
    // returned earlier stay valid.
    const size_t page = id.slot >> kPageBits;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = std::make_unique<Page>();
    Entry& e = (*pages_[page])[id.slot & ((1u << kPageBits) - 1)];
    // An entry of an older generation belongs to a destroyed object, whose id
    // never comes back: the new object takes its place.
    fresh = e.generation != id.generation;
    if (fresh) {
        e.generation = id.generation;
        e.synced = {};
        ++count_;
    }
    return e.synced;
}

void SyncedPlaces::KeepOnly(uint32_t pass) {
    count_ = 0;
    if (hasNull_ && null_.pass != pass) hasNull_ = false;
    if (hasNull_) ++count_;
    for (auto& page : pages_) {
        if (!page) continue;
        size_t kept = 0;
        for (Entry& e : *page) {
            if (e.generation == 0) continue;
            if (e.synced.pass == pass)
                ++kept;
            else
                e.generation = 0;
        }
        if (kept == 0) page.reset();
        count_ += kept;
    }
}

}  // namespace engine
