// What Prefs promises about reads, types and durability, on the memory backend
// and on the SQLite store, where "reopen" is a new connection to the same file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tests/kit/temp_dir.h"

namespace {

using engine::PrefMap;
using engine::Prefs;
using engine::PrefsBackend;

enum class BackendKind { Memory, Sqlite };

// One backing store that can be opened again, as after a restart.
class Store {
  public:
    Store(BackendKind kind, std::string path) : kind_(kind), path_(std::move(path)) {}
    // For SQLite each call makes a new connection to the same file. The memory backend keeps its
    // values in the object itself, so it is made once and handed out again; a new one would lose
    // everything at reopen.
    std::shared_ptr<PrefsBackend> Open() {
        if (kind_ == BackendKind::Sqlite)
            return std::make_shared<platform::SqlitePrefsBackend>(path_);
        if (!memory_) memory_ = std::make_shared<engine::MemoryPrefsBackend>();
        return memory_;
    }

  private:
    BackendKind kind_;
    std::string path_;
    std::shared_ptr<engine::MemoryPrefsBackend> memory_;
};

class PrefsSemanticsTest : public ::testing::TestWithParam<BackendKind> {
  protected:
    // The counter gives store-1.db, store-2.db and so on, so cases looped over within one test
    // don't see each other's values.
    Store NewStore() {
        return Store(GetParam(), dir_.File("store-" + std::to_string(++n_) + ".db"));
    }

    TempDir dir_;
    int n_ = 0;
};

// One state of the key, set up by arrange, and what the reads of it must return. wantHas is apart
// from the values because a stored value of another type also reads as the default.
struct ReadCase {
    const char* name;
    std::function<void(Prefs&)> arrange;
    std::optional<int> intDefault;  // nullopt: call GetInt without a default
    std::optional<std::string> stringDefault;
    bool wantHas;
    int wantInt;
    std::string wantString;
};

const char* const kKey = "level";

// Types aren't converted: with the string "12" stored, GetInt with default 5 returns 5 and without
// a default 0, though HasKey is true. Setting a string over an int replaces it, and a deleted key
// reads like one that was never set.
const std::vector<ReadCase>& ReadCases() {
    static const std::vector<ReadCase> cases = {
        {"missing key reads 0 and empty", [](Prefs&) {}, std::nullopt, std::nullopt, false, 0, ""},
        {"missing key reads given defaults", [](Prefs&) {}, 7, "none", false, 7, "none"},
        {"string stored reads the int default", [](Prefs& p) { p.SetString(kKey, "12"); }, 5, "d",
         true, 5, "12"},
        {"string stored reads 0 without a default", [](Prefs& p) { p.SetString(kKey, "12"); },
         std::nullopt, std::nullopt, true, 0, "12"},
        {"int stored reads the string default", [](Prefs& p) { p.SetInt(kKey, 12); }, 5, "d", true,
         12, "d"},
        {"last set wins across types",
         [](Prefs& p) {
             p.SetInt(kKey, 1);
             p.SetString(kKey, "x");
         },
         5, "d", true, 5, "x"},
        {"deleted key reads defaults",
         [](Prefs& p) {
             p.SetInt(kKey, 3);
             p.DeleteKey(kKey);
         },
         std::nullopt, "d", false, 0, "d"},
    };
    return cases;
}

void ExpectReads(const Prefs& prefs, const ReadCase& c) {
    EXPECT_EQ(prefs.HasKey(kKey), c.wantHas);
    // An empty optional calls the form without a default, so that the 0 built into Prefs is tested
    // and not a 0 passed in by the test.
    EXPECT_EQ(c.intDefault ? prefs.GetInt(kKey, *c.intDefault) : prefs.GetInt(kKey), c.wantInt);
    EXPECT_EQ(c.stringDefault ? prefs.GetString(kKey, *c.stringDefault) : prefs.GetString(kKey),
              c.wantString);
}

TEST_P(PrefsSemanticsTest, ReadsFollowTypeAndDefaultRulesBeforeAndAfterReopen) {
    for (const auto& c : ReadCases()) {
        SCOPED_TRACE(c.name);
        Store store = NewStore();
        Prefs written(store.Open());
        c.arrange(written);
        ExpectReads(written, c);
        ASSERT_TRUE(written.Save());
        // The same reads are checked again from the saved store: the type has to survive with the
        // value, or a string "12" could come back as an int.
        Prefs reopened(store.Open());
        ExpectReads(reopened, c);
    }
}

// number counts only for SetInt and text only for SetString; Save uses neither and leaves key
// empty too.
struct Step {
    enum Op { SetInt, SetString, Delete, Save } op;
    std::string key;
    int number = 0;
    std::string text;
};

struct DurabilityCase {
    const char* name;
    std::vector<Step> steps;
    // The full contents expected, so a key that should be gone fails the case as well.
    PrefMap afterReopen;
};

TEST_P(PrefsSemanticsTest, OnlySavedStateSurvivesReopen) {
    const std::vector<DurabilityCase> cases = {
        {"set without save is lost", {{Step::SetInt, "a", 1, ""}}, {}},
        {"save makes set durable",
         {{Step::SetInt, "a", 1, ""}, {Step::SetString, "b", 0, "x"}, {Step::Save, "", 0, ""}},
         {{"a", 1}, {"b", std::string("x")}}},
        {"change after save is lost",
         {{Step::SetInt, "a", 1, ""}, {Step::Save, "", 0, ""}, {Step::SetInt, "a", 2, ""}},
         {{"a", 1}}},
        {"delete without save keeps the value",
         {{Step::SetInt, "a", 1, ""}, {Step::Save, "", 0, ""}, {Step::Delete, "a", 0, ""}},
         {{"a", 1}}},
        {"delete then save removes the value",
         {{Step::SetInt, "a", 1, ""},
          {Step::SetInt, "b", 2, ""},
          {Step::Save, "", 0, ""},
          {Step::Delete, "a", 0, ""},
          {Step::Save, "", 0, ""}},
         {{"b", 2}}},
        {"type change is saved",
         {{Step::SetInt, "a", 1, ""},
          {Step::Save, "", 0, ""},
          {Step::SetString, "a", 0, "1"},
          {Step::Save, "", 0, ""}},
         {{"a", std::string("1")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store store = NewStore();
        {
            // This Prefs is destroyed before the reopen, so the cases also show that its
            // destructor doesn't save: a set without Save reads back as an empty store.
            Prefs prefs(store.Open());
            for (const auto& step : c.steps) {
                switch (step.op) {
                    case Step::SetInt:
                        prefs.SetInt(step.key, step.number);
                        break;
                    case Step::SetString:
                        prefs.SetString(step.key, step.text);
                        break;
                    case Step::Delete:
                        prefs.DeleteKey(step.key);
                        break;
                    case Step::Save:
                        ASSERT_TRUE(prefs.Save());
                        break;
                }
            }
        }
        Prefs reopened(store.Open());
        // Types are compared too: after the type change the string "1" is expected, and an int 1
        // would fail.
        EXPECT_EQ(reopened.Values(), c.afterReopen);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsSemanticsTest,
                         ::testing::Values(BackendKind::Memory, BackendKind::Sqlite),
                         [](const auto& info) {
                             // Without this the two runs would be named 0 and 1.
                             return info.param == BackendKind::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
