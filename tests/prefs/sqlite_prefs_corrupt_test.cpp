// A store that cannot be read is moved aside with one log line, and the app
// goes on with an empty store that saves and reloads normally.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tests/kit/temp_dir.h"

namespace {

using engine::PrefMap;
using platform::SqlitePrefsBackend;

// A file that cannot be opened reads as an empty string, so a missing moved-aside copy shows up as
// a mismatch with the non-empty original.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the bytes are
// in the file before anything else opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on every run, because the standard fixes the output of
// mt19937; a failing case can be repeated exactly.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// The connection is closed before returning so that the backend under test meets a finished file
// with no other user. The SQL check is an EXPECT so that a failure still reaches the close. A
// failed ASSERT leaves only this helper, and the calling test runs on.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Saves enough rows to fill several pages (200 values of 100 characters are 20,000 bytes before
// keys and overhead), then overwrites bytes 4096 to 8191 of the file with junk. The file keeps its
// length and its valid header, so the damage lies only in the content.
void MakeStoreWithDamagedPage(const std::string& path) {
    PrefMap values;
    for (int i = 0; i < 200; ++i) values["key" + std::to_string(i)] = std::string(100, 'v');
    ASSERT_TRUE(SqlitePrefsBackend(path).Save(values));
    // Only the main file is read here, so the rows must already be in it and not in a -wal file.
    // The backend above is a temporary that is gone by now, and the size check below fails if the
    // rows did not arrive.
    std::string bytes = ReadFile(path);
    // Page 2 onwards holds the table; the header page alone stays intact.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    const std::string junk = RandomBytes(4096, 7);
    bytes.replace(4096, junk.size(), junk);
    WriteFile(path, bytes);
}

// One way to spoil a store: make receives the path where the store is expected and leaves the bad
// file there.
struct CorruptCase {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class SqlitePrefsCorruptTest : public ::testing::Test {
  protected:
    // The log is shared by the whole process, so lines left by an earlier test would break the
    // exact line counts below.
    void SetUp() override { engine::Log::Clear(); }

    // Loads the bad file, checks it was moved aside whole with one line naming
    // it, and that the fresh store works.
    void ExpectRecovered(const std::string& asideName) {
        // Taken before Prefs is created, since afterwards the path belongs to a new store and the
        // old bytes exist only under the other name.
        const std::string original = ReadFile(path_);
        const std::string aside = dir_.File(asideName);
        // Counted relative to this point because a test may recover more than once without
        // clearing the log.
        const size_t linesBefore = engine::Log::Lines().size();
        {
            engine::Prefs prefs(std::make_shared<SqlitePrefsBackend>(path_));
            EXPECT_TRUE(prefs.Values().empty());
            ASSERT_EQ(engine::Log::Lines().size(), linesBefore + 1);
            const std::string& line = engine::Log::Lines().back();
            EXPECT_NE(line.find(path_), std::string::npos) << line;
            EXPECT_NE(line.find(aside), std::string::npos) << line;
            EXPECT_EQ(ReadFile(aside), original);

            prefs.SetInt("stars", 3);
            ASSERT_TRUE(prefs.Save());
        }
        // Prefs was destroyed with the block above, so this second backend sees only what reached
        // the file. The unchanged line count after it shows that neither the save nor the
        // reopening caused another recovery.
        EXPECT_EQ(SqlitePrefsBackend(path_).Load(), (PrefMap{{"stars", 3}}));
        EXPECT_EQ(engine::Log::Lines().size(), linesBefore + 1);
    }

    // Must stay above path_, whose initialiser calls it; members are initialised in the order of
    // declaration.
    TempDir dir_;
    std::string path_ = dir_.File("prefs.db");
};

TEST_F(SqlitePrefsCorruptTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    const std::vector<CorruptCase> cases = {
        {"random bytes", [](const std::string& p) { WriteFile(p, RandomBytes(8192, 1)); }},
        {"text file", [](const std::string& p) { WriteFile(p, "volume=5\nname=Ada\n"); }},
        {"database of another program",
         [](const std::string& p) {
             MakeDatabase(p,
                          "CREATE TABLE scores(player TEXT, points INTEGER);"
                          "INSERT INTO scores VALUES('ada', 10);");
         }},
        {"prefs table of another shape",
         [](const std::string& p) {
             MakeDatabase(p,
                          "CREATE TABLE prefs(key TEXT, value TEXT);"
                          "INSERT INTO prefs VALUES('volume', '5');");
         }},
        {"store with a damaged page", MakeStoreWithDamagedPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's prefs.db.corrupt-1. If it stayed, the next bad file would
        // get the number 2 and the name expected below would be wrong.
        std::filesystem::remove_all(dir_.Path());
        std::filesystem::create_directories(dir_.Path());
        c.make(path_);
        ExpectRecovered("prefs.db.corrupt-1");
    }
}

// Gives the first column of the first row, or -1 when the query fails or finds nothing. Finalizing
// is harmless even when prepare left the statement null.
int QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* query = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW)
        value = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    return value;
}

TEST_F(SqlitePrefsCorruptTest, LogOfTheBadFileMovesWithItAndStaysOutOfTheNewStore) {
    // Another program holds the file open, so its commits are only in its -wal
    // and closing our connection does not fold them in.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // With automatic checkpoints off, the table and its row stay in the -wal file for as long as
    // this connection is open.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE scores(player TEXT, points INT);"
                           "INSERT INTO scores VALUES('ada', 10);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    EXPECT_TRUE(SqlitePrefsBackend(path_).Load().empty());
    EXPECT_EQ(engine::Log::Lines().size(), 1u);

    sqlite3* aside = nullptr;
    ASSERT_EQ(sqlite3_open((path_ + ".corrupt-1").c_str(), &aside), SQLITE_OK);
    // SQLite looks for a log under the database's own name plus -wal. The row can be found here
    // only if the log was renamed to match the moved file.
    EXPECT_EQ(QueryInt(aside, "SELECT points FROM scores WHERE player = 'ada'"), 10);
    sqlite3_close(aside);

    {
        SqlitePrefsBackend fresh(path_);
        // A log left behind at the old name could bring the other program's table into the new
        // database; an empty load and a single log line in total rule that out.
        EXPECT_TRUE(fresh.Load().empty());
        ASSERT_TRUE(fresh.Save({{"a", 1}}));
    }
    EXPECT_EQ(SqlitePrefsBackend(path_).Load(), (PrefMap{{"a", 1}}));
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    // Closed last on purpose: closing earlier could fold the log into the main file and remove the
    // situation being tested.
    sqlite3_close(other);
}

TEST_F(SqlitePrefsCorruptTest, LaterRecoveryKeepsEarlierBadFiles) {
    const std::string first = RandomBytes(4096, 4);
    WriteFile(path_, first);
    ExpectRecovered("prefs.db.corrupt-1");
    // Replaces the working store the first recovery left. Another seed makes the two bad files
    // differ, so the last check would notice if the second had overwritten corrupt-1.
    WriteFile(path_, RandomBytes(4096, 5));
    ExpectRecovered("prefs.db.corrupt-2");
    EXPECT_EQ(ReadFile(path_ + ".corrupt-1"), first);
}

// SQLite treats a file of zero bytes as a valid empty database, so there is nothing to move aside
// and nothing to log.
TEST_F(SqlitePrefsCorruptTest, EmptyFileIsANewStoreNotACorruptOne) {
    WriteFile(path_, "");
    SqlitePrefsBackend backend(path_);
    EXPECT_TRUE(backend.Load().empty());
    ASSERT_TRUE(backend.Save({{"a", 1}}));
    EXPECT_TRUE(engine::Log::Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(path_ + ".corrupt-1"));
}

}  // namespace
