/*
 * Keeps key-value rows in one SQLite file: opening loads them into the caller's table, and later
 * batches are written as transactions. Open drives TryOpen, which runs its checks before it
 * changes the journal mode or the schema; when the content of a file that already existed is at
 * fault, Open shelves that file and tries once more. Commit reuses the statements TryOpen prepared
 * as its last step, so it needs a successful open. Errors travel as an optional string that is
 * empty on success, and Close releases the handles for failed opens and the destructor alike.
 */
#include "engine/store/SqliteBackend.h"

#include "engine/log/Log.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// Moves the database and its WAL and shared-memory files aside under one
// unused name; returns that name, or nothing if the main file would not move.
std::optional<fs::path> MoveAside(const fs::path& path) {
    const std::string base = ".corrupt-" + UtcStamp();
    fs::path target;
    std::error_code ec;
    // The stamp has a resolution of one second, so a second shelving within that second gets "-2",
    // the next "-3". A leftover "-wal" also rules a name out, since SQLite would pair it with the
    // database moved there.
    for (int n = 1;; ++n) {
        target = WithSuffix(path, n == 1 ? base : base + "-" + std::to_string(n));
        if (!fs::exists(target, ec) && !fs::exists(WithSuffix(target, "-wal"), ec)) break;
    }
    // The main file goes first: if it cannot be moved, the side files have not been touched and
    // still match it.
    fs::rename(path, target, ec);
    if (ec) return std::nullopt;
    // SQLite finds a WAL by the database name plus "-wal", so the side files take the new name
    // with their suffix kept, and commits still in the WAL stay readable.
    for (const char* side : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(path, side);
        if (fs::exists(from, ec)) fs::rename(from, WithSuffix(target, side), ec);
    }
    return target;
}

// Whether a failure is the file's own fault (damaged, not a database, not
// ours) rather than of the moment: a lock held elsewhere, no rights, a full
// disk. Only the first kind is moved aside; the player's file must not be
// shelved because another copy of the game has it open.
bool IsContentError(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xFF is 5, SQLITE_BUSY. SQLITE_ERROR lands in the default, which TryOpen relies on
    // when it passes that code for a kv table of the wrong shape.
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        return false;
    default:
        return true;
    }
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // The byte count, not a terminator, sets the length, so text with an embedded zero byte comes
    // back whole. A null column gives an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

// Accepts a row only when its type tag and the storage class of its value agree; anything else
// yields nothing, and TryOpen counts the row as skipped.
std::optional<StoreValue> ReadValue(sqlite3_stmt* row) {
    const sqlite3_int64 type = sqlite3_column_int64(row, 1);
    const int kind = sqlite3_column_type(row, 2);
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    if (type == static_cast<int>(StoreType::Int) && kind == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // Checked before narrowing: 2147483648 would not fit an int, so the row is refused rather
        // than wrapped to a negative number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return StoreValue(static_cast<int>(v));
    }
    if (type == static_cast<int>(StoreType::Float) && kind == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // A float is stored as its bit pattern, so 1.0f is 1065353216 and -0.0f is 2147483648. The
        // range is therefore that of an unsigned 32-bit integer, and negative numbers are refused.
        if (v < 0 || v > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return StoreValue(std::bit_cast<float>(static_cast<std::uint32_t>(v)));
    }
    if (type == static_cast<int>(StoreType::String) && kind == SQLITE_TEXT) {
        std::string value = ColumnText(row, 2);
        if (RefuseStoreText(value)) return std::nullopt;
        return StoreValue(std::move(value));
    }
    return std::nullopt;
}

} // namespace

std::unique_ptr<SqliteBackend> SqliteBackend::Open(const fs::path& path, StoreTable& table) {
    table.clear();
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Must be read before TryOpen, which creates a missing file; a file made by this very call is
    // not shelved.
    const bool existed = fs::is_regular_file(path, ec);

    std::unique_ptr<SqliteBackend> backend(new SqliteBackend());
    int skipped = 0;
    bool contentBad = false;
    auto error = backend->TryOpen(path, table, skipped, contentBad);
    if (error && existed && contentBad) {
        backend->Close();
        // The failed attempt may have loaded some rows before it hit the damage; they must not mix
        // with the fresh database.
        table.clear();
        auto movedTo = MoveAside(path);
        if (!movedTo) {
            Log::Error("store: {0} could not be read ({1}) nor moved aside; values are kept in memory only",
                       path.string(), *error);
            return nullptr;
        }
        Log::Error("store: {0} could not be read ({1}); moved it to {2} and started empty", path.string(),
                   *error, movedTo->string());
        skipped = 0;
        // The path is free now, so this creates a new file. A second failure is not retried and
        // ends in the null return below.
        error = backend->TryOpen(path, table, skipped, contentBad);
    }
    if (error) {
        Log::Error("store: cannot open {0} ({1}); values are kept in memory only", path.string(), *error);
        table.clear();
        return nullptr;
    }
    if (skipped > 0)
        Log::Error("store: {0}: skipped {1} unreadable rows; their keys read as missing", path.string(),
                   skipped);
    return backend;
}

std::optional<std::string> SqliteBackend::TryOpen(const fs::path& path, StoreTable& table, int& skipped,
                                                  bool& contentBad) {
    contentBad = false;
    // The arguments are evaluated before the body runs, so the message and code are read from the
    // connection while it is still open. Active statements must be finalized by the caller first;
    // the three members are handled by Close.
    auto fail = [&](std::string why, int code) -> std::optional<std::string> {
        contentBad = IsContentError(code);
        Close();
        return why;
    };
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own lock on the connection, so callers must not use
    // one backend from two threads at once.
    int rc = sqlite3_open_v2(path.c_str(), &_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still yields a handle carrying the message; without one, only the
    // result code can be turned into text.
    if (rc != SQLITE_OK) return fail(_db ? LastError() : sqlite3_errstr(rc), rc);
    sqlite3_extended_result_codes(_db, 1);
    // Another instance writing the same file: wait a little rather than call it broken.
    sqlite3_busy_timeout(_db, 1000);

    // Until the file is known to be ours, closing must leave it as found: no
    // checkpoint into it, and its WAL kept, so all of it can be moved aside.
    int on = 1;
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_file_control(_db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);

    sqlite3_stmt* st = nullptr;
    // Opening reads little or nothing of the file, so one that is not a database is typically
    // found out here. The argument 1 stops the check at its first problem.
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check(1)", -1, &st, nullptr) != SQLITE_OK)
        return fail(LastError(), sqlite3_errcode(_db));
    rc = sqlite3_step(st);
    std::string check = rc == SQLITE_ROW ? ColumnText(st, 0) : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(LastError(), sqlite3_errcode(_db));
    // The step itself succeeded, so the connection holds no error code; SQLITE_CORRUPT is passed
    // by hand to mark the content as bad.
    if (check != "ok") return fail("quick_check: " + check, SQLITE_CORRUPT);

    // A kv table of some other shape: not ours, and not to be touched.
    if (sqlite3_prepare_v2(_db, "SELECT 1 FROM sqlite_master WHERE name = 'kv'", -1, &st, nullptr) !=
        SQLITE_OK)
        return fail(LastError(), sqlite3_errcode(_db));
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc == SQLITE_ROW) {
        // Compiling the query is the whole test: it fails when one of the columns is missing, and
        // no row is read.
        if (sqlite3_prepare_v2(_db, "SELECT key, type, value FROM kv", -1, &st, nullptr) != SQLITE_OK)
            return fail(LastError(), SQLITE_ERROR);
        sqlite3_finalize(st);
    } else if (rc != SQLITE_DONE) {
        return fail(LastError(), sqlite3_errcode(_db));
    }

    if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) != SQLITE_OK)
        return fail(LastError(), sqlite3_errcode(_db));
    rc = sqlite3_step(st);
    std::string mode = rc == SQLITE_ROW ? ColumnText(st, 0) : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(LastError(), sqlite3_errcode(_db));
    if (mode != "wal") return fail("journal mode stays " + mode, SQLITE_ERROR);
    if (auto e = Exec("PRAGMA synchronous=NORMAL")) return fail(*e, sqlite3_errcode(_db));
    if (auto e = Exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                      "value) WITHOUT ROWID"))
        return fail(*e, sqlite3_errcode(_db));

    if (sqlite3_prepare_v2(_db, "SELECT key, type, value FROM kv", -1, &st, nullptr) != SQLITE_OK)
        return fail(LastError(), SQLITE_ERROR);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key = sqlite3_column_type(st, 0) == SQLITE_TEXT ? ColumnText(st, 0) : std::string();
        auto value = ReadValue(st);
        // One bad row costs only its own key. It is left in the database, where a later write to
        // the same key replaces it.
        if (RefuseStoreKey(key) || !value) {
            ++skipped;
            continue;
        }
        table.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_finalize(st);
    // The loop also ends on a read error, and only SQLITE_DONE proves that the whole table was
    // seen.
    if (rc != SQLITE_DONE) return fail(LastError(), sqlite3_errcode(_db));

    const char* upsert = "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)";
    // If a later prepare fails, Close finalizes those that succeeded; finalizing a null statement
    // does nothing.
    if (sqlite3_prepare_v2(_db, upsert, -1, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM kv", -1, &_clear, nullptr) != SQLITE_OK)
        return fail(LastError(), SQLITE_ERROR);

    // Ours: a clean close may checkpoint and drop the WAL again.
    int off = 0;
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_file_control(_db, "main", SQLITE_FCNTL_PERSIST_WAL, &off);
    return std::nullopt;
}

SqliteBackend::~SqliteBackend() {
    Close();
}

// Can run more than once, as after a failed TryOpen and again in the destructor, because the
// pointers are reset to null. Statements go before the connection, since sqlite3_close_v2 would
// otherwise keep it alive until the last one is finalized.
void SqliteBackend::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_finalize(_clear);
    _upsert = _delete = _clear = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

std::string SqliteBackend::LastError() const {
    return _db ? sqlite3_errmsg(_db) : "no database";
}

std::optional<std::string> SqliteBackend::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) == SQLITE_OK) return std::nullopt;
    // The message belongs to SQLite's allocator, so it is copied before being freed.
    std::string why = message ? message : LastError();
    sqlite3_free(message);
    return why;
}

// Runs a bound statement that returns no rows and makes it ready for reuse. The error text is
// taken before the reset, and clearing the bindings drops the pointers into the batch that Commit
// bound without copying.
std::optional<std::string> SqliteBackend::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    std::optional<std::string> why;
    if (rc != SQLITE_DONE) why = LastError();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return why;
}

// Writes the batch in one transaction, so it lands whole or not at all. After the first error the
// remaining changes are passed over and that error is returned. An empty batch that is not durable
// does nothing and succeeds.
std::optional<std::string> SqliteBackend::Commit(const StoreBatch& batch) {
    if (!_db) return std::string("no database");
    const bool writes = batch.ClearFirst || !batch.Changes.empty();
    std::optional<std::string> why;
    // Has to come before BEGIN, because SQLite does not let the synchronous level change inside a
    // transaction.
    if (batch.Durable) why = Exec("PRAGMA synchronous=FULL");
    if (!why && writes) {
        // IMMEDIATE takes the write lock up front, so a rival writer is met here, under the busy
        // timeout, and not halfway through the changes.
        why = Exec("BEGIN IMMEDIATE");
        // Clearing comes first so that the batch's own changes survive it.
        if (!why && batch.ClearFirst) why = Step(_clear);
        for (std::size_t i = 0; !why && i < batch.Changes.size(); ++i) {
            const StoreChange& change = batch.Changes[i];
            sqlite3_stmt* st = change.Value ? _upsert : _delete;
            // SQLITE_STATIC makes no copy; the batch outlives the Step call that uses the pointer.
            sqlite3_bind_text(st, 1, change.Key.data(), static_cast<int>(change.Key.size()), SQLITE_STATIC);
            if (change.Value) {
                sqlite3_bind_int(st, 2, static_cast<int>(TypeOf(*change.Value)));
                if (auto* i32 = std::get_if<int>(&*change.Value)) {
                    sqlite3_bind_int64(st, 3, *i32);
                } else if (auto* f = std::get_if<float>(&*change.Value)) {
                    // Going through uint32_t keeps the number non-negative, as ReadValue demands:
                    // the bits of -0.0f are bound as 2147483648, not -2147483648.
                    sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
                } else {
                    const auto& s = std::get<std::string>(*change.Value);
                    sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
                }
            }
            why = Step(st);
        }
        if (!why) why = Exec("COMMIT");
        // Some errors make SQLite roll back by itself, and a failed BEGIN opens nothing;
        // autocommit is then on and a ROLLBACK would only fail. A failed COMMIT can leave the
        // transaction open, which would block the next BEGIN. The result is ignored so that the
        // first error is the one reported.
        if (why && !sqlite3_get_autocommit(_db)) Exec("ROLLBACK");
    } else if (!why && batch.Durable) {
        // Nothing new to commit, so nothing would sync: a checkpoint syncs the
        // WAL that earlier NORMAL commits left unsynced.
        why = Exec("PRAGMA wal_checkpoint(PASSIVE)");
    }
    // Runs after a failure too, once the transaction is over, so that later ordinary batches do
    // not pay for a full sync.
    if (batch.Durable) Exec("PRAGMA synchronous=NORMAL");
    return why;
}

} // namespace engine
