#pragma once
// HTTP GET for the game, http and https only. Transfers run on a worker
// thread; results come back only through MainThreadQueue, so a callback
// always runs in a later queue phase on the main thread.
#include "engine/net/HttpOptions.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResult.h"

#include <cstdint>

#include <string>

namespace engine {

class Http {
public:
    // Main thread. Never fails synchronously: bad URLs, unsupported schemes
    // and bad options come back as a NetworkError result, delivered later
    // like any other.
    static HttpRequest Get(const std::string& url, const HttpOptions& options = {});

    // Quit: cancels every pending request and joins the worker. Bounded by
    // a socket poll, not by any request's time-out. A later Get starts a
    // fresh worker.
    static void CancelAll();

    // Requests neither delivered nor cancelled yet (a result waiting in the
    // queue still counts).
    static int PendingCount();

private:
    friend class HttpRequest;
    friend class WorkerJournal;
    // Replay: the recorded answer of the sequence-th request of the run.
    static bool FeedReplay(uint64_t sequence, HttpResult result);
    static void Cancel(const std::shared_ptr<detail::AsyncState<HttpResult>>& state);
};

} // namespace engine
