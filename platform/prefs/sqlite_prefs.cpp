/*
 * Keeps a key-to-value map in one SQLite table and brings the table into line with whatever map is
 * saved. Load and Save both go through EnsureOpen, which on first use opens the file, checks its
 * schema and prepares the statements; a file judged at fault is moved aside and replaced through
 * Recover. Helpers report failure as a bool or a reason, with SQLite's own details left in
 * errorCode_ and error_ by NoteError. A failed Load sets loadFailed_, which blocks Save until a
 * later Load succeeds.
 */
#include "platform/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Stored in every file: never renumber.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;
// Another copy of the app may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

// IF NOT EXISTS: another copy of the app may be creating the same file.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE; "
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, text_value TEXT); "
    "PRAGMA user_version = 1; "
    "COMMIT";
// What CheckSchema reads back for the table above: column name and primary-key flag.
constexpr const char* kExpectedColumns = "key:1,kind:0,int_value:0,text_value:0";
// Both value columns are overwritten, so a key that changes from text to a number keeps no old
// text behind.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";

// Errors that say nothing bad about the file; it stays where it is.
bool IsPassing(int code) {
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY. Open turns extended codes on, so without the mask such errors would match no
    // case.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_READONLY:
            return true;
        default:
            return false;
    }
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // An error other than "not found" counts as present, so nothing is overwritten.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size because fetching may convert the column and change the
    // byte count. Zero bytes inside the text survive, and NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Expects the column order of selectAll_. The kind and the storage type of its column must agree:
// kind 0 with int_value 5 gives 5, while kind 0 with 3000000000 does not fit an int and gives
// nullopt, not a truncated number.
std::optional<engine::PrefValue> RowValue(sqlite3_stmt* statement) {
    if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 kind = sqlite3_column_int64(statement, 1);
    if (kind == kKindInt && sqlite3_column_type(statement, 2) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    } else if (kind == kKindText && sqlite3_column_type(statement, 3) == SQLITE_TEXT) {
        return ColumnText(statement, 3);
    }
    return std::nullopt;
}

// SQLITE_STATIC keeps the pointer instead of copying, so text must stay alive and unchanged until
// the statement has run and its bindings are cleared.
bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
}

}  // namespace

void SqlitePrefsBackend::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefsBackend::SqlitePrefsBackend(std::string path) : path_(std::move(path)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() {
    Close();
}

engine::PrefMap SqlitePrefsBackend::Load() {
    // Cleared first, so calling Load again can lift the block on Save.
    loadFailed_ = false;
    if (auto reason = EnsureOpen()) {
        loadFailed_ = true;
        engine::Log::Error("prefs: cannot open " + path_ + ": " + *reason +
                           "; starting empty and not saving");
        return {};
    }
    StoredRows rows;
    if (!ReadRows(rows)) {
        std::optional<std::string> reason = error_;
        // A passing error leaves the file and the connection alone but blocks saving. After any
        // other, a successful Recover returns nullopt, so saving into the new store stays allowed.
        if (!IsPassing(errorCode_)) reason = Recover(error_);
        if (reason) {
            loadFailed_ = true;
            engine::Log::Error("prefs: cannot read " + path_ + ": " + *reason +
                               "; starting empty and not saving");
        }
        return {};
    }
    if (readOnly_)
        engine::Log::Error("prefs: " + path_ +
                           " is read-only: its values are read, but progress will not be kept");
    engine::PrefMap values;
    int skipped = 0;
    for (auto& [key, value] : rows) {
        if (value)
            values.emplace(key, std::move(*value));
        else
            ++skipped;
    }
    if (skipped > 0)
        engine::Log::Error("prefs: ignored " + std::to_string(skipped) + " malformed entries in " +
                           path_);
    return values;
}

bool SqlitePrefsBackend::Save(const engine::PrefMap& values) {
    if (loadFailed_) {
        engine::Log::Error("prefs: not saving to " + path_ +
                           ": its values could not be read, saving would overwrite them");
        return false;
    }
    if (auto reason = EnsureOpen()) {
        engine::Log::Error("prefs: cannot save to " + path_ + ": " + *reason);
        return false;
    }
    if (readOnly_) {
        engine::Log::Error("prefs: not saving to " + path_ + ": the file is read-only");
        return false;
    }
    if (WriteChanges(values)) return true;
    const std::string reason = error_;
    // Autocommit is off only inside a transaction. A failed BEGIN opened none, and SQLite ends
    // some failed ones itself; one left open would hold the write lock and make the next BEGIN
    // fail.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }
    engine::Log::Error("prefs: cannot save to " + path_ + ": " + reason);
    return false;
}

// Leaves rolling back to Save: an early return may leave the transaction open.
bool SqlitePrefsBackend::WriteChanges(const engine::PrefMap& values) {
    // IMMEDIATE takes the write lock before reading, so the diff below stays true.
    if (!Step(begin_.get())) return false;
    // The rows this connection last read or wrote stand while no other
    // connection has committed since; reading them again is most of a save's cost.
    std::optional<sqlite3_int64> version = DataVersion();
    if (!version) return false;
    // True on the first save after opening, as Load does not fill knownRows_, and after another
    // connection's commit. The lock is already held, so version and rows belong together.
    if (!knownRows_ || *version != knownVersion_) {
        knownRows_.reset();
        StoredRows rows;
        if (!ReadRows(rows)) return false;
        knownRows_ = std::move(rows);
        knownVersion_ = *version;
    }
    const StoredRows& stored = *knownRows_;

    sqlite3_stmt* erase = erase_.get();
    // With a=1, b=2 stored and b=2, c=3 to save, this loop deletes a and the next one skips b and
    // writes c. An empty map empties the table.
    for (const auto& entry : stored) {
        if (values.count(entry.first) != 0) continue;
        if (!BindText(erase, 1, entry.first)) {
            NoteError();
            return false;
        }
        if (!Step(erase)) return false;
    }
    sqlite3_stmt* upsert = upsert_.get();
    for (const auto& [key, value] : values) {
        auto it = stored.find(key);
        // A malformed stored row is nullopt, which equals no value, so it is written anew.
        if (it != stored.end() && it->second == value) continue;
        bool bound = BindText(upsert, 1, key);
        if (const int* number = std::get_if<int>(&value)) {
            bound = bound && sqlite3_bind_int(upsert, 2, kKindInt) == SQLITE_OK &&
                    sqlite3_bind_int(upsert, 3, *number) == SQLITE_OK &&
                    sqlite3_bind_null(upsert, 4) == SQLITE_OK;
        } else {
            bound = bound && sqlite3_bind_int(upsert, 2, kKindText) == SQLITE_OK &&
                    sqlite3_bind_null(upsert, 3) == SQLITE_OK &&
                    BindText(upsert, 4, std::get<std::string>(value));
        }
        if (!bound) {
            NoteError();
            // Step is not reached on this path, so the pointers into values are dropped here.
            sqlite3_clear_bindings(upsert);
            return false;
        }
        if (!Step(upsert)) return false;
    }
    if (!Step(commit_.get())) {
        knownRows_.reset();
        return false;
    }
    // Replaced only after the commit, so a rolled-back save leaves the old rows standing.
    // knownVersion_ stays too: data_version does not move for this connection's own commits.
    StoredRows written;
    for (const auto& [key, value] : values) written.emplace(key, value);
    knownRows_ = std::move(written);
    return true;
}

// The number means something only beside an earlier one from the same connection, so knownRows_
// must not outlive the connection.
std::optional<sqlite3_int64> SqlitePrefsBackend::DataVersion() {
    sqlite3_stmt* statement = dataVersion_.get();
    std::optional<sqlite3_int64> version;
    if (sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    else
        NoteError();
    sqlite3_reset(statement);
    return version;
}

// May leave rows half filled on failure, so they count only when it returns true.
bool SqlitePrefsBackend::ReadRows(StoredRows& rows) {
    sqlite3_stmt* select = selectAll_.get();
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW)
        rows.insert_or_assign(ColumnText(select, 0), RowValue(select));
    const bool ok = rc == SQLITE_DONE;
    if (!ok) NoteError();
    // Reset ends the read, which would otherwise hold back checkpoints.
    sqlite3_reset(select);
    return ok;
}

std::optional<std::string> SqlitePrefsBackend::EnsureOpen() {
    if (db_) return std::nullopt;
    auto failure = Open();
    if (!failure) return std::nullopt;
    if (!failure->fileAtFault) return failure->reason;
    // Success here is nullopt as well: the caller carries on with the new, empty store as if it
    // had opened normally.
    return Recover(failure->reason);
}

// Every failure leaves db_ null, which is what lets EnsureOpen try again on the next call.
std::optional<SqlitePrefsBackend::OpenFailure> SqlitePrefsBackend::Open() {
    std::error_code ec;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) return OpenFailure{false, "cannot create " + parent.string() + ": " + ec.message()};

    // Opening does not yet read the contents; a file that is no database shows itself in
    // CheckSchema.
    const int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Close();
        // A file that does not exist cannot be at fault, and there would be nothing to move aside.
        return OpenFailure{Exists(path_) && !IsPassing(rc), reason};
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite falls back to reading only when the file is write-protected.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;

    // Checked before anything is written, so a foreign file is left as it was.
    bool isNew = false;
    auto failure = CheckSchema(isNew);
    // WAL with NORMAL sync: a commit is in the log when Save returns, so it survives
    // the app being killed; only a power cut before the next checkpoint can lose
    // the last commits, which costs a child a star, never the store.
    if (!failure && !readOnly_ &&
        (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")))
        failure = FailureFrom("cannot set journal mode");
    if (!failure && isNew && readOnly_)
        failure = OpenFailure{false, "the file is read-only and holds no preferences yet"};
    if (!failure && isNew && !Exec(kCreateSchema)) failure = FailureFrom("cannot create the table");
    if (!failure) {
        // Prepared last, because the statements name the prefs table, which has to exist by then.
        if (auto reason = Prepare()) failure = OpenFailure{false, *reason};
    }
    if (failure) Close();
    return failure;
}

// Only reads. Nullopt means a usable store, or an empty database when isNew is set; a failed query
// blames the file unless its error is a passing one.
std::optional<SqlitePrefsBackend::OpenFailure> SqlitePrefsBackend::CheckSchema(bool& isNew) {
    sqlite3_stmt* raw = nullptr;
    // quick_check reads every page, so damage shows now rather than in the middle of a save.
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK) {
        NoteError();
        return FailureFrom("cannot read");
    }
    Statement check(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) {
        NoteError();
        return FailureFrom("cannot read");
    }
    const std::string verdict = ColumnText(raw, 0);
    // The report runs to many lines; its first names the first fault, enough for one log line.
    if (verdict != "ok")
        return OpenFailure{true, "damaged: " + verdict.substr(0, verdict.find('\n'))};
    check.reset();

    const char* const kShape =
        "SELECT (SELECT count(*) FROM sqlite_master), "
        "(SELECT group_concat(name || ':' || pk, ',') FROM "
        "(SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid))";
    if (sqlite3_prepare_v2(db_, kShape, -1, &raw, nullptr) != SQLITE_OK) {
        NoteError();
        return FailureFrom("cannot read the schema");
    }
    Statement shape(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) {
        NoteError();
        return FailureFrom("cannot read the schema");
    }
    const sqlite3_int64 objects = sqlite3_column_int64(raw, 0);
    const std::string columns = ColumnText(raw, 1);
    // Without a prefs table group_concat has no rows and gives NULL, read as an empty string. No
    // objects at all then means a new file, while a single table of another name makes objects 1
    // and is refused.
    if (columns.empty()) {
        isNew = objects == 0;
        if (isNew) return std::nullopt;
        return OpenFailure{true, "not a preferences store: it has other tables"};
    }
    if (columns != kExpectedColumns)
        return OpenFailure{true, "not a preferences store: its prefs table has columns " + columns};
    return std::nullopt;
}

// Statements prepared before a failure stay in their members until Open calls Close.
std::optional<std::string> SqlitePrefsBackend::Prepare() {
    const std::pair<Statement*, const char*> statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&selectAll_, "SELECT key, kind, int_value, text_value FROM prefs"},
        {&upsert_, kUpsert},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&dataVersion_, "PRAGMA data_version"},
    };
    for (const auto& [target, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            NoteError();
            return "cannot prepare statements: " + error_;
        }
        target->reset(raw);
    }
    return std::nullopt;
}

// Closes first, so the file is not renamed under an open connection. It calls Open, not
// EnsureOpen, so a second failure is reported instead of moving another file aside.
std::optional<std::string> SqlitePrefsBackend::Recover(const std::string& reason) {
    Close();
    const std::string aside = MoveAside();
    if (aside.empty())
        return "the file is unreadable (" + reason + ") and could not be moved aside";
    if (auto failure = Open())
        return "the file was unreadable (" + reason + ") and was moved to " + aside +
               ", but a new one could not be made: " + failure->reason;
    engine::Log::Error("prefs: store " + path_ + " could not be used (" + reason +
                       "); moved it to " + aside + " and started empty");
    return std::nullopt;
}

std::string SqlitePrefsBackend::MoveAside() {
    // Takes the first number whose three names are all free: a lone .corrupt-1-wal is enough to
    // move on to 2. An empty result means no free number up to 999, or a move that failed.
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path_ + ".corrupt-" + std::to_string(n);
        // Earlier bad files are kept: each may be someone's only copy.
        if (Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-shm")) continue;
        std::error_code ec;
        fs::rename(path_, aside, ec);
        if (ec) return "";
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::string from = path_ + suffix;
            if (!Exists(from)) continue;
            fs::rename(from, aside + suffix, ec);
            // A stale log beside the new file would be replayed into it.
            if (ec && !fs::remove(from, ec)) return "";
        }
        return aside;
    }
    return "";
}

// Statements go first, because sqlite3_close refuses with SQLITE_BUSY while any is left. Works on
// a half-opened connection and when called twice, as empty members are passed over.
void SqlitePrefsBackend::Close() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    selectAll_.reset();
    upsert_.reset();
    erase_.reset();
    dataVersion_.reset();
    knownRows_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePrefsBackend::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    NoteError();
    return false;
}

// Only SQLITE_DONE passes, so a statement that yields a row counts as failed. Clearing the
// bindings drops the pointers BindText handed over.
bool SqlitePrefsBackend::Step(sqlite3_stmt* statement) {
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    if (!ok) NoteError();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

void SqlitePrefsBackend::NoteError() {
    errorCode_ = sqlite3_extended_errcode(db_);
    error_ = sqlite3_errmsg(db_);
}

// Uses the error NoteError recorded last, so call it only after a failure that was noted; a stale
// code could get a good file moved aside.
SqlitePrefsBackend::OpenFailure SqlitePrefsBackend::FailureFrom(const std::string& what) const {
    return OpenFailure{!IsPassing(errorCode_), what + ": " + error_};
}

}  // namespace platform
