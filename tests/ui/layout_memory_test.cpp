// Layout's memory of where it put each object: an entry per live id, a new
// object in a destroyed one's slot starting afresh, and a prune that keeps
// exactly what the last pass wrote.
#include <gtest/gtest.h>

#include "engine/ui/layout_memory.h"

namespace {

using engine::ObjectId;
using engine::SyncedPlaces;

TEST(SyncedPlaces, KeepsOneEntryPerIdAndPrunesWhatTheLastPassLeft) {
    SyncedPlaces places;
    bool fresh = false;
    // Slots far apart and side by side, and the null id of an unregistered object.
    const ObjectId ids[] = {{3, 10}, {4, 11}, {70000, 12}, {}};
    for (size_t i = 0; i < 4; ++i) {
        SyncedPlaces::Synced& s = places.FindOrAdd(ids[i], fresh);
        EXPECT_TRUE(fresh);
        EXPECT_EQ(s.pass, 0u);
        s = {{float(i), 1}, i < 2 ? 1u : 2u};
    }
    EXPECT_EQ(places.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const SyncedPlaces::Synced& s = places.FindOrAdd(ids[i], fresh);
        EXPECT_FALSE(fresh);
        EXPECT_EQ(s.local.x, float(i));
    }

    // The slot of id 3 given to a newer object: its own entry, zeroed.
    SyncedPlaces::Synced& reused = places.FindOrAdd({3, 20}, fresh);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(reused.local.x, 0);
    reused.pass = 2;
    EXPECT_EQ(places.size(), 5u);  // counted as the map it replaces would count it

    places.KeepOnly(2);
    EXPECT_EQ(places.size(), 3u);
    places.FindOrAdd({4, 11}, fresh);
    EXPECT_TRUE(fresh);  // written in pass 1: dropped
    const SyncedPlaces::Synced& far = places.FindOrAdd({70000, 12}, fresh);
    EXPECT_FALSE(fresh);
    EXPECT_EQ(far.local.x, 2);
    places.FindOrAdd({}, fresh);
    EXPECT_FALSE(fresh);
}

}  // namespace
