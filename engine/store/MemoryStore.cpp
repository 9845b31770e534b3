/*
 * Applies batches to an in-memory table and lets a test make chosen commits fail or hang. The
 * table, counters and fault settings share one mutex, and one condition variable carries news both
 * ways: to a held Commit that it may go on, and to a test thread that a commit was held, refused
 * or applied.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

std::optional<std::string> MemoryStore::Commit(const StoreBatch& batch) {
    std::unique_lock lock(_mutex);
    if (_stall) {
        _stalled = true;
        _changed.notify_all();
        // The wait gives up the mutex, so another thread can enter Release and clear the flag.
        _changed.wait(lock, [&] { return !_stall; });
        _stalled = false;
    }
    int attempt = ++_attempts;
    // A refused attempt uses up its number but leaves the table and _commits as they were.
    if (attempt == _failAt || attempt <= _failUntil) {
        _changed.notify_all();
        return "injected fault on commit " + std::to_string(attempt);
    }
    if (batch.ClearFirst) _persisted.clear();
    for (const auto& change : batch.Changes) {
        if (change.Value)
            _persisted.insert_or_assign(change.Key, *change.Value);
        else if (auto it = _persisted.find(change.Key); it != _persisted.end())
            _persisted.erase(it);
    }
    ++_commits;
    if (batch.Durable) ++_durable;
    _changed.notify_all();
    return std::nullopt;
}

StoreTable MemoryStore::Persisted() const {
    std::lock_guard lock(_mutex);
    return _persisted;
}

void MemoryStore::FailNthCommit(int n) {
    std::lock_guard lock(_mutex);
    // After 3 attempts, n = 2 gives 5: attempt 4 passes and 5 fails.
    _failAt = n > 0 ? _attempts + n : 0;
}

void MemoryStore::FailNextCommits(int n) {
    std::lock_guard lock(_mutex);
    // After 3 attempts, n = 2 gives 5: attempts 4 and 5 both fail.
    _failUntil = _attempts + (n > 0 ? n : 0);
}

void MemoryStore::Stall() {
    std::lock_guard lock(_mutex);
    _stall = true;
}

void MemoryStore::Release() {
    std::lock_guard lock(_mutex);
    _stall = false;
    _changed.notify_all();
}

bool MemoryStore::WaitUntilStalled(std::chrono::milliseconds wait) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, wait, [&] { return _stalled; });
}

bool MemoryStore::WaitForCommits(int commits, std::chrono::milliseconds wait) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, wait, [&] { return _commits >= commits; });
}

int MemoryStore::Attempts() const {
    std::lock_guard lock(_mutex);
    return _attempts;
}

int MemoryStore::Commits() const {
    std::lock_guard lock(_mutex);
    return _commits;
}

int MemoryStore::DurableCommits() const {
    std::lock_guard lock(_mutex);
    return _durable;
}

} // namespace engine
