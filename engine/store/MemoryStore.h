#pragma once
// The in-memory back end: a stand-in for the disk that tests and the headless
// harness open with Store::OpenMemory. It keeps what was committed (pass it to
// OpenMemory again to "reopen" it) and can be told to fail or stall commits,
// so retry and a stuck writer can be shown without a real disk.
#include "engine/store/StoreBackend.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class MemoryStore final : public StoreBackend {
public:
    std::optional<std::string> Commit(const StoreBatch& batch) override;

    // What a reopen would load: every batch committed so far.
    StoreTable Persisted() const;

    // Faults count commit attempts from the call on: n = 1 is the next attempt.
    void FailNthCommit(int n);
    void FailNextCommits(int n);
    // The next attempt blocks inside Commit until Release (Release also lets go
    // of an attempt already blocked, and cancels a Stall not yet reached).
    void Stall();
    void Release();
    // Test-side waits; false when the bound ran out first.
    bool WaitUntilStalled(std::chrono::milliseconds wait);
    bool WaitForCommits(int commits, std::chrono::milliseconds wait);

    int Attempts() const;
    int Commits() const;        // attempts that succeeded
    int DurableCommits() const; // successful commits that were asked to be durable

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    StoreTable _persisted;
    int _attempts = 0;
    int _commits = 0;
    int _durable = 0;
    int _failAt = 0;       // attempt number that fails; 0: none
    int _failUntil = 0;    // attempts up to this number fail
    bool _stall = false;   // a Stall is armed or holding an attempt
    bool _stalled = false; // an attempt is being held now
};

} // namespace engine
