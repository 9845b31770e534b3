/*
 * Reads whole files on one lazily started worker thread and hands the results back on the main
 * thread. ReadAsync numbers the read, then either queues a Job for Reader or, under a replay,
 * parks the state until FeedReplay supplies the recorded result. The worker takes jobs in order,
 * runs ReadFile and posts a task that records and delivers the result. _mutex guards the queue,
 * the pending list and the stop flag; the replay map and the sequence counter have no lock and
 * belong to the main thread.
 */
#include "engine/net/File.h"

#include "engine/log/Log.h"
#include "engine/net/WorkerJournal.h"
#include "engine/sync/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {
namespace {

using State = detail::AsyncState<FileResult>;

// Main thread: reads in order of issue, and under a replay those that wait
// for their recorded result.
uint64_t g_sequence = 0;
std::map<uint64_t, std::shared_ptr<State>> g_awaitingReplay;

FileResult ReadFile(const std::string& path) {
    FileResult r;
    std::error_code ec;
    // The error_code overload does not throw, so a failed lookup ends as an error result below.
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        r.Error = "file not found: " + path;
        return r;
    }
    if (!std::filesystem::is_regular_file(status)) {
        r.Error = "not a regular file: " + path;
        return r;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            r.Error = "cannot open file: " + path;
            return r;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Only a stream read error counts here. An empty file makes the insertion set failbit on
        // text, not badbit on in, so it still succeeds with an empty Text.
        if (in.bad()) {
            r.Error = "read failed: " + path;
            return r;
        }
        r.Text = std::move(text).str();
        r.Ok = true;
    } catch (const std::bad_alloc&) {
        r = {};
        r.Error = "file too large to read: " + path;
    }
    return r;
}

struct Job {
    std::shared_ptr<State> Target;
    std::string Path;
    uint64_t Sequence = 0;
};

class Reader {
public:
    static Reader& Instance() {
        static Reader reader;
        return reader;
    }

    // A std::thread still joinable at its destruction would terminate the program.
    ~Reader() { CancelAll(); }

    std::shared_ptr<State> Read(const std::string& path, uint64_t sequence) {
        auto state = std::make_shared<State>();
        std::unique_lock lock(_mutex);
        _pending.push_back(state);
        if (!_worker.joinable()) {
            try {
                _worker = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                lock.unlock();
                FileResult r;
                r.Error = "file worker could not start";
                // The state is already in _pending, so the failure takes the normal Post route,
                // which removes it and delivers the error later.
                Post(state, sequence, std::move(r));
                return state;
            }
        }
        _jobs.push_back(Job{state, path, sequence});
        _wake.notify_one();
        return state;
    }

    void Cancel(const std::shared_ptr<State>& state) {
        if (!state->Cancel()) return;
        std::lock_guard lock(_mutex);
        std::erase(_pending, state);
    }

    void CancelAll() {
        std::vector<std::shared_ptr<State>> pending;
        {
            std::lock_guard lock(_mutex);
            pending.swap(_pending);
            _jobs.clear();
            _stopping = true;
            _wake.notify_all();
        }
        for (auto& s : pending)
            s->Cancel();
        // Joined without _mutex held, because the worker locks it to see _stopping; holding it
        // here would deadlock.
        if (_worker.joinable()) _worker.join();
        std::lock_guard lock(_mutex);
        // Lets a later Read start a new worker, since the joined thread is no longer joinable.
        _stopping = false;
    }

    int PendingCount() {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_pending.size());
    }

private:
    Reader() = default;

    void Post(const std::shared_ptr<State>& state, uint64_t sequence, FileResult result) {
        MainThreadQueue::Post([this, state, sequence, result = std::move(result)]() mutable {
            {
                // Released before Deliver, whose callbacks may call ReadAsync or PendingCount and
                // lock the same non-recursive mutex.
                std::lock_guard lock(_mutex);
                std::erase(_pending, state);
            }
            if (state->Cancelled.load()) return;
            // Encoded before Deliver, which moves the result away.
            WorkerJournal::Record(WorkerJournal::FileKind, WorkerJournal::EncodeFile(sequence, result));
            state->Deliver(std::move(result));
        });
    }

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
                if (_stopping) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            if (job.Target->Cancelled.load()) continue;
            // The read runs without the lock, so Read and Cancel on the main thread do not wait
            // for the disk.
            Post(job.Target, job.Sequence, ReadFile(job.Path));
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<std::shared_ptr<State>> _pending;
    std::thread _worker;
    bool _stopping = false;
};

} // namespace

FileRead File::ReadAsync(const std::string& path) {
    const uint64_t sequence = ++g_sequence;
    if (WorkerJournal::Replaying()) {
        // The result comes from the journal, in the frame it came in the recording.
        auto state = std::make_shared<State>();
        g_awaitingReplay[sequence] = state;
        return FileRead(state);
    }
    return FileRead(Reader::Instance().Read(path, sequence));
}

bool File::FeedReplay(uint64_t sequence, FileResult result) {
    auto it = g_awaitingReplay.find(sequence);
    if (it == g_awaitingReplay.end()) {
        Log::Error("replay: a recorded file read (read {0}) matches no read", sequence);
        return false;
    }
    auto state = std::move(it->second);
    // Erased before Deliver, since a callback may issue reads or call CancelAll, which change this
    // map.
    g_awaitingReplay.erase(it);
    state->Deliver(std::move(result));
    return true;
}

std::optional<std::string> File::ReadAllText(const std::string& path) {
    FileResult r = ReadFile(path);
    if (!r.Ok) return std::nullopt;
    return std::move(r.Text);
}

void File::CancelAll() {
    Reader::Instance().CancelAll();
    for (auto& [sequence, state] : g_awaitingReplay)
        state->Cancel();
    g_awaitingReplay.clear();
    // Numbering restarts so that the reads of a later run match the sequence numbers in its
    // journal.
    g_sequence = 0;
}

int File::PendingCount() {
    int awaiting = 0;
    // Cancel leaves a replayed read in the map, so cancelled entries are skipped by hand.
    for (auto& [sequence, state] : g_awaitingReplay)
        if (!state->Cancelled.load()) ++awaiting;
    return Reader::Instance().PendingCount() + awaiting;
}

void File::Cancel(const std::shared_ptr<detail::AsyncState<FileResult>>& state) {
    Reader::Instance().Cancel(state);
}

} // namespace engine
