// A batch turns many saves into one backend write: nothing reaches the store
// before the batch ends, everything set in it does after, and a failing write
// is reported by the batch.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tests/kit/temp_dir.h"

namespace {

using engine::MemoryPrefsBackend;
using engine::PrefMap;
using engine::Prefs;
using engine::PrefValue;

// Starts empty and refuses each write, so a test can tell a reported failure from a write that was
// never tried: saves counts the attempts.
class FailingBackend : public engine::PrefsBackend {
  public:
    PrefMap Load() override { return {}; }
    bool Save(const PrefMap&) override {
        ++saves;
        return false;
    }
    int saves = 0;
};

TEST(PrefsBatch, SavesInsideAreOneWriteOfEveryValueAtTheEnd) {
    auto backend = std::make_shared<MemoryPrefsBackend>();
    Prefs prefs(backend);
    {
        Prefs::Batch batch(prefs);
        prefs.SetInt("stars", 3);
        // Inside a batch Save returns true though nothing is stored yet; whether the values
        // reached the backend is known only from Commit.
        EXPECT_TRUE(prefs.Save());
        prefs.SetInt("locked", 0);
        prefs.Save();
        prefs.SetString("colour", "1,0,0,1");
        prefs.Save();
        EXPECT_EQ(backend->SaveCount(), 0) << "nothing is written before the batch ends";
        EXPECT_TRUE(batch.Commit());
        EXPECT_EQ(backend->SaveCount(), 1);
    }
    EXPECT_EQ(backend->SaveCount(), 1) << "the destructor after Commit writes nothing more";
    const PrefMap want = {{"stars", 3}, {"locked", 0}, {"colour", std::string("1,0,0,1")}};
    EXPECT_EQ(backend->Saved(), want);
}

TEST(PrefsBatch, NestedBatchesWriteOnceWhenTheOutermostEnds) {
    auto backend = std::make_shared<MemoryPrefsBackend>();
    Prefs prefs(backend);
    {
        Prefs::Batch outer(prefs);
        {
            // The inner batch ends at its closing brace while outer is still open, so its end must
            // not write.
            Prefs::Batch inner(prefs);
            prefs.SetInt("a", 1);
            prefs.Save();
        }
        EXPECT_EQ(backend->SaveCount(), 0);
        prefs.SetInt("b", 2);
        prefs.Save();
    }
    // The destructor alone does the write here, without a Commit.
    EXPECT_EQ(backend->SaveCount(), 1);
    EXPECT_EQ(backend->Saved(), (PrefMap{{"a", 1}, {"b", 2}}));
    // After the batch, saves go straight through again.
    prefs.SetInt("c", 3);
    prefs.Save();
    EXPECT_EQ(backend->SaveCount(), 2);
}

// A batch ends with a write only if Save was called inside it; ending it is no substitute for
// Save.
TEST(PrefsBatch, SetsWithoutASaveInTheBatchAreNotWritten) {
    auto backend = std::make_shared<MemoryPrefsBackend>();
    Prefs prefs(backend);
    {
        Prefs::Batch batch(prefs);
        prefs.SetInt("a", 1);
    }
    EXPECT_EQ(backend->SaveCount(), 0);
}

TEST(PrefsBatch, AFailedWriteIsTheBatchResult) {
    auto backend = std::make_shared<FailingBackend>();
    Prefs prefs(backend);
    Prefs::Batch batch(prefs);
    prefs.SetInt("a", 1);
    prefs.Save();
    EXPECT_FALSE(batch.Commit());
    // The failed write is tried once, not repeated by Commit.
    EXPECT_EQ(backend->saves, 1);
}

TEST(PrefsBatch, SqliteStoreHoldsTheBatchOnlyAfterItEnds) {
    TempDir dir;
    const std::string file = dir.File("batch.db");
    Prefs prefs(std::make_shared<platform::SqlitePrefsBackend>(file));
    prefs.SetInt("kept", 7);
    // Gives the file a saved state that the batch can be compared with.
    ASSERT_TRUE(prefs.Save());
    {
        Prefs::Batch batch(prefs);
        prefs.SetInt("stars", 2);
        prefs.Save();
        // A deletion is held back like a set: the key is still in the file until Commit.
        prefs.DeleteKey("kept");
        prefs.Save();
        prefs.SetString("colour", "0,1,0,1");
        prefs.Save();
        // Another connection still reads the store as it was before the batch.
        Prefs during(std::make_shared<platform::SqlitePrefsBackend>(file));
        // Has to be read before Commit, after three Save calls: the store still holds kept alone.
        EXPECT_EQ(during.Values(), (PrefMap{{"kept", 7}}));
        ASSERT_TRUE(batch.Commit());
    }
    Prefs reopened(std::make_shared<platform::SqlitePrefsBackend>(file));
    // The whole map is compared, so it also shows that kept is gone.
    EXPECT_EQ(reopened.Values(), (PrefMap{{"stars", 2}, {"colour", std::string("0,1,0,1")}}));
}

}  // namespace
