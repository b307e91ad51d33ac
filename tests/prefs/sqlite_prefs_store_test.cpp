// The SQLite store keeps exactly what was saved, byte for byte and type for
// type, across closing and reopening the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tests/kit/temp_dir.h"

namespace {

using engine::PrefMap;
using platform::SqlitePrefsBackend;

// Uses a new backend for each call, so the result comes from the file and not from anything an
// earlier backend remembers. The temporary is gone once the call returns.
PrefMap LoadFresh(const std::string& path) {
    return SqlitePrefsBackend(path).Load();
}

// Opens read-only so that asking can neither create the file nor change its mode. Any failure
// gives an empty string, which matches no mode name. The handle is closed even after a failed
// open, because SQLite usually hands one out then too.
std::string JournalMode(const std::string& path) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return mode;
}

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::Clear(); }

    // Declared before path_, which is initialised from it.
    TempDir dir_;
    std::string path_ = dir_.File("prefs.db");
};

TEST_F(SqlitePrefsStoreTest, ValuesSurviveReopenExactly) {
    // Each entry aims at one way of losing data: the ends of the int range, digits that could turn
    // into a number, and SQL inside keys and values. The entry with a NUL passes its length, 3,
    // because the constructor would otherwise stop after "a". The 100,000 characters exceed the
    // largest SQLite page, 65,536 bytes, so that value cannot fit in one page.
    const PrefMap values = {
        {"zero", 0},
        {"negative", -1},
        {"smallest", INT_MIN},
        {"largest", INT_MAX},
        {"digits stay text", std::string("42")},
        {"quotes", std::string("it's a \"quoted\" 'word'; --")},
        {"unicode", std::string("Grüße, 日本語, 🦊")},
        {"empty", std::string()},
        {"nul inside", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
        {"format", std::string("%s %n %d")},
        {"x'; DROP TABLE prefs;--", 1},
        {"\"; DELETE FROM prefs WHERE \"1\"=\"1", std::string("v")},
        {"", std::string("empty key")},
        {"ключ 🔑", 7},
    };
    {
        SqlitePrefsBackend backend(path_);
        EXPECT_TRUE(backend.Load().empty());
        ASSERT_TRUE(backend.Save(values));
    }
    EXPECT_EQ(LoadFresh(path_), values);
    // WAL mode is recorded in the database file itself, so a separate connection still sees it
    // after the backend has closed.
    EXPECT_EQ(JournalMode(path_), "wal");
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SqlitePrefsStoreTest, SaveMakesTheStoreEqualToTheMap) {
    SqlitePrefsBackend backend(path_);
    backend.Load();
    ASSERT_TRUE(backend.Save({{"a", 1}, {"b", std::string("x")}, {"c", 3}, {"d", 4}}));
    // Covers each kind of change against the first save: a turns from number to text, b gets new
    // text, c and d disappear, and e is new. A save that only inserted or updated would leave c
    // and d behind.
    const PrefMap next = {{"a", std::string("now text")}, {"b", std::string("y")}, {"e", 5}};
    ASSERT_TRUE(backend.Save(next));
    EXPECT_EQ(LoadFresh(path_), next);
    // An empty map is a real save that removes every row, not a call with nothing to do.
    ASSERT_TRUE(backend.Save({}));
    EXPECT_TRUE(LoadFresh(path_).empty());
}

TEST_F(SqlitePrefsStoreTest, RowsSaveNeverWritesAreSkippedOnLoadAndDroppedOnSave) {
    ASSERT_TRUE(SqlitePrefsBackend(path_).Save({{"good", 1}}));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // Written with plain SQL because Save cannot produce such rows: a kind of 9, a number of
    // 4294967296 (2 to the power 32, which would become 0 if cut to 32 bits) and a text row whose
    // text is NULL.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('unknown kind', 9, 1, NULL);"
                           "INSERT INTO prefs VALUES('too big', 0, 4294967296, NULL);"
                           "INSERT INTO prefs VALUES('text missing', 1, NULL, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    SqlitePrefsBackend backend(path_);
    const PrefMap loaded = backend.Load();
    EXPECT_EQ(loaded, (PrefMap{{"good", 1}}));
    // The three skipped rows share one line that carries their number.
    EXPECT_EQ(engine::Log::Count("ignored 3"), 1);
    // The bad rows are not in the map, so making the store equal to it must delete them as well.
    // The reload below proves it by logging nothing.
    ASSERT_TRUE(backend.Save(loaded));
    engine::Log::Clear();
    EXPECT_EQ(LoadFresh(path_), loaded);
    EXPECT_TRUE(engine::Log::Lines().empty());
}

TEST_F(SqlitePrefsStoreTest, TwoConnectionsSeeEachOthersSaves) {
    SqlitePrefsBackend first(path_);
    SqlitePrefsBackend second(path_);
    first.Load();
    second.Load();
    ASSERT_TRUE(first.Save({{"a", 1}}));
    // The second map has no a, so this save deletes the row the first connection wrote: the last
    // save wins as a whole and maps are not merged. The first backend then reads the file again
    // instead of repeating its own values.
    ASSERT_TRUE(second.Save({{"b", 2}}));
    EXPECT_EQ(first.Load(), (PrefMap{{"b", 2}}));
}

// A save skips rows it knows are unchanged; a change made by another
// connection in between must still be overwritten, in either direction.
TEST_F(SqlitePrefsStoreTest, SaveAfterAnotherConnectionWroteStillMakesTheStoreEqual) {
    SqlitePrefsBackend first(path_);
    first.Load();
    const PrefMap mine = {{"a", 1}, {"b", std::string("x")}};
    ASSERT_TRUE(first.Save(mine));
    // Saving the same map twice puts the backend in the state where it may consider every row
    // unchanged, which is when a foreign write is easiest to miss.
    ASSERT_TRUE(first.Save(mine));
    {
        SqlitePrefsBackend other(path_);
        other.Load();
        // Changes a, deletes b and adds c, so the next save has to restore, insert and delete one
        // row each.
        ASSERT_TRUE(other.Save({{"a", 2}, {"c", 3}}));
    }
    ASSERT_TRUE(first.Save(mine));
    EXPECT_EQ(LoadFresh(path_), mine);

    // Rows changed behind the store's back by plain SQL are seen too.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    // This write goes through no backend object, so knowledge shared only between backends would
    // not reveal it.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET int_value = 9 WHERE key = 'a'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(first.Save(mine));
    EXPECT_EQ(LoadFresh(path_), mine);
}

TEST_F(SqlitePrefsStoreTest, CreatesMissingParentFolders) {
    const std::string nested = dir_.File("a/b/c/prefs.db");
    {
        engine::Prefs prefs(std::make_shared<SqlitePrefsBackend>(nested));
        prefs.SetString("name", "Ada");
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(LoadFresh(nested), (PrefMap{{"name", std::string("Ada")}}));
}

TEST_F(SqlitePrefsStoreTest, SaveThatCannotWriteReturnsFalseWithOneLogLine) {
    // A regular file where the folder should be: nothing can be created below it.
    std::ofstream(dir_.File("blocker")) << "not a folder";
    const std::string path = dir_.File("blocker/prefs.db");
    SqlitePrefsBackend backend(path);
    EXPECT_TRUE(backend.Load().empty());
    // Counted after Load, so that only the line written by the failing Save is measured.
    const size_t before = engine::Log::Lines().size();
    EXPECT_FALSE(backend.Save({{"a", 1}}));
    ASSERT_EQ(engine::Log::Lines().size(), before + 1);
    EXPECT_NE(engine::Log::Lines().back().find(path), std::string::npos);
}

}  // namespace
