#pragma once
// Where layout last put each object's pivot, by object id, for one canvas.
// Looked up once per object in every layout pass, so entries sit in pages
// indexed by the id's slot: a pass over objects made one after another reads
// memory in order and allocates nothing once the pages exist, and a canvas of
// a few objects holds a few pages.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class SyncedPlaces {
  public:
    struct Synced {
        Vec2 local;
        uint32_t pass = 0;
    };
    // The entry of id; fresh tells that there was none (a new one starts zeroed).
    Synced& FindOrAdd(ObjectId id, bool& fresh);
    // Entries made since the last KeepOnly, and those it kept.
    size_t size() const { return count_; }
    // Drops every entry last written in another pass.
    void KeepOnly(uint32_t pass);

  private:
    struct Entry {
        uint32_t generation = 0;  // 0: empty (no live id has generation 0)
        Synced synced;
    };
    static constexpr uint32_t kPageBits = 8;
    using Page = std::array<Entry, size_t{1} << kPageBits>;
    std::vector<std::unique_ptr<Page>> pages_;
    // The null id (an object no world registered) has an entry of its own.
    bool hasNull_ = false;
    Synced null_;
    size_t count_ = 0;
};

}  // namespace engine
