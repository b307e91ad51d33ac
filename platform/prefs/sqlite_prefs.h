#pragma once
// Desktop preferences backend: one SQLite file in WAL mode with NORMAL sync, so a
// value whose Save returned survives the process being killed (a power cut may
// lose the last few commits, never the file). A store that
// cannot be read is moved aside (never deleted) and replaced by an empty one.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// $XDG_DATA_HOME/<appName>/prefs.db, or ~/.local/share/<appName>/prefs.db when
// XDG_DATA_HOME is unset or not absolute. The app lets a flag override it.
std::string DefaultPrefsPath(const std::string& appName);

class SqlitePrefsBackend : public engine::PrefsBackend {
  public:
    // Touches nothing yet: Load (or the first Save) opens or creates the file
    // and its parent folders.
    explicit SqlitePrefsBackend(std::string path);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    // Every stored value. A corrupt, foreign or unreadable file is moved to
    // <path>.corrupt-<n> (with its -wal and -shm) with one log line, and the
    // store starts empty. Empty too (with a log line) when the file cannot be
    // opened for a passing reason such as a lock; Save then refuses, so values
    // that could not be read are not overwritten. A write-protected file is
    // read, with one log line that progress will not be kept; Save refuses.
    engine::PrefMap Load() override;
    // Makes the table equal to the map in one committed transaction; only rows
    // that differ are written. False with one log line on failure.
    bool Save(const engine::PrefMap& values) override;

    const std::string& Path() const { return path_; }

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    struct OpenFailure {
        bool fileAtFault;
        std::string reason;
    };

    // Nullopt once the database is open with the expected schema.
    std::optional<std::string> EnsureOpen();
    std::optional<OpenFailure> Open();
    // Sets isNew for an empty file that still needs the table.
    std::optional<OpenFailure> CheckSchema(bool& isNew);
    std::optional<std::string> Prepare();
    // Moves the bad file aside and opens a fresh one; logs the one line itself
    // on success, returns the reason otherwise.
    std::optional<std::string> Recover(const std::string& reason);
    std::string MoveAside();
    void Close();
    // Rows as stored; nullopt where a row is not something Save writes.
    using StoredRows = std::map<std::string, std::optional<engine::PrefValue>>;
    bool ReadRows(StoredRows& rows);
    bool WriteChanges(const engine::PrefMap& values);
    // Changes whenever another connection commits to the file.
    std::optional<long long> DataVersion();
    bool Exec(const char* sql);
    // Runs a statement that returns no rows, then readies it for reuse.
    bool Step(sqlite3_stmt* statement);
    // Keeps the connection's last error, which later calls would overwrite.
    void NoteError();
    OpenFailure FailureFrom(const std::string& what) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    Statement begin_, commit_, rollback_, selectAll_, upsert_, erase_, dataVersion_;
    // The table as of knownVersion_, kept between saves.
    std::optional<StoredRows> knownRows_;
    long long knownVersion_ = 0;
    // Set when Load could not read the file; guards it against Save.
    bool loadFailed_ = false;
    // The file could only be opened for reading: values load, saves refuse.
    bool readOnly_ = false;
    int errorCode_ = 0;
    std::string error_;
};

}  // namespace platform
