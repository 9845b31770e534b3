#include "engine/net/File.h"

#include "engine/sync/MainThreadQueue.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {
namespace {

using State = detail::AsyncState<FileResult>;

FileResult ReadFile(const std::string& path) {
    FileResult r;
    std::error_code ec;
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
};

class Reader {
public:
    static Reader& Instance() {
        static Reader reader;
        return reader;
    }

    ~Reader() { CancelAll(); }

    std::shared_ptr<State> Read(const std::string& path) {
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
                Post(state, std::move(r));
                return state;
            }
        }
        _jobs.push_back(Job{state, path});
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
        if (_worker.joinable()) _worker.join();
        std::lock_guard lock(_mutex);
        _stopping = false;
    }

    int PendingCount() {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_pending.size());
    }

private:
    Reader() = default;

    void Post(const std::shared_ptr<State>& state, FileResult result) {
        MainThreadQueue::Post([this, state, result = std::move(result)]() mutable {
            {
                std::lock_guard lock(_mutex);
                std::erase(_pending, state);
            }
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
            Post(job.Target, ReadFile(job.Path));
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
    return FileRead(Reader::Instance().Read(path));
}

std::optional<std::string> File::ReadAllText(const std::string& path) {
    FileResult r = ReadFile(path);
    if (!r.Ok) return std::nullopt;
    return std::move(r.Text);
}

void File::CancelAll() {
    Reader::Instance().CancelAll();
}

int File::PendingCount() {
    return Reader::Instance().PendingCount();
}

void File::Cancel(const std::shared_ptr<detail::AsyncState<FileResult>>& state) {
    Reader::Instance().Cancel(state);
}

} // namespace engine
