#pragma once
// Whole-file reads. ReadAsync reads on a worker thread and delivers through
// MainThreadQueue like Http does; ReadAllText is the blocking form for
// start-up and tools.
#include "engine/net/FileRead.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class File {
public:
    // Main thread. A missing or unreadable path comes back as a result with
    // Ok false, delivered later like any other.
    static FileRead ReadAsync(const std::string& path);

    // Any thread. nullopt when the path is missing, not a regular file or
    // cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& path);

    // Quit: cancels every pending read and joins the worker. A read already
    // in progress finishes first; a later ReadAsync starts a fresh worker.
    static void CancelAll();

    static int PendingCount();

private:
    friend class FileRead;
    friend class WorkerJournal;
    // Replay: the recorded result of the sequence-th read of the run.
    static bool FeedReplay(uint64_t sequence, FileResult result);
    static void Cancel(const std::shared_ptr<detail::AsyncState<FileResult>>& state);
};

} // namespace engine
