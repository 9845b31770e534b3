#pragma once
// The file back end: one SQLite database in WAL mode. Frames commit with
// synchronous=NORMAL (a killed process loses nothing committed; power loss may
// lose the latest frames); a Durable batch commits with synchronous=FULL.
//
// Schema: kv(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID, where
// value is the int for type 1, the float's IEEE-754 bits as an unsigned 32-bit
// INTEGER for type 2 (a REAL column would lose -0.0 and NaN), TEXT for type 3.
#include "engine/store/StoreBackend.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteBackend final : public StoreBackend {
public:
    // Opens or creates the file (and its folders) and loads it into `table`. A
    // file that is not a database, fails quick_check or holds a kv table of
    // another shape is moved aside, untouched, to "<name>.corrupt-<UTC time>"
    // (with its -wal and -shm) and a fresh one made; one error line says where
    // it went. A file that is only unusable for now (locked by another process,
    // read-only, disk full) is left alone. Null when no database can be had.
    static std::unique_ptr<SqliteBackend> Open(const std::filesystem::path& path, StoreTable& table);

    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    std::optional<std::string> Commit(const StoreBatch& batch) override;

private:
    SqliteBackend() = default;
    // Opens and loads; on failure returns why, with `contentBad` set when the
    // file itself is at fault (as opposed to, say, a lock held elsewhere).
    std::optional<std::string> TryOpen(const std::filesystem::path& path, StoreTable& table, int& skipped,
                                       bool& contentBad);
    std::optional<std::string> Exec(const char* sql);
    std::optional<std::string> Step(sqlite3_stmt* statement);
    std::string LastError() const;
    void Close();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _clear = nullptr;
};

} // namespace engine
