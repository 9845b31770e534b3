/*
 * Issues HTTP GET requests and delivers the outcome, success or failure, to an AsyncState on the
 * main thread. Http::Get numbers the request, then parks it for FeedReplay under a replay or
 * passes it to Client, which checks the URL and options and queues a Job. The worker's Run loop
 * turns jobs into Transfers, lets curl drive them and posts an HttpResult when one ends. _mutex
 * guards the queue, the pending list and the stop flag, while the Transfers belong to the worker
 * alone. Cancelling sets a flag that the loop and the posted task both test, so a late result is
 * dropped.
 */
#include "engine/net/Http.h"

#include "engine/log/Log.h"
#include "engine/net/WorkerJournal.h"
#include "engine/sync/MainThreadQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// One worker thread drives every transfer through a curl multi handle. It
// never logs and never runs game code: it only fills HttpResults and posts
// them. The main thread sees a result in the queue phase that delivers it.

namespace engine {
namespace {

using State = detail::AsyncState<HttpResult>;

// Main thread: requests in order of issue, and under a replay those that wait
// for their recorded answer.
uint64_t g_sequence = 0;
std::map<uint64_t, std::shared_ptr<State>> g_awaitingReplay;

void GlobalInit() {
    // curl_global_init has to come before other curl use, so Get calls this ahead of ParseUrl and
    // the worker's start; call_once makes repeated calls harmless.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// scheme://host[:port]/path: what logs may show. Query, fragment and user
// info are left out because they may carry ids or secrets.
struct ParsedUrl {
    std::string Error;
    std::string LogUrl;
};

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A part the URL does not have gives an error code, which becomes an empty string here. The
    // text belongs to curl and is copied before curl_free.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out = text;
    curl_free(text);
    return out;
}

ParsedUrl ParseUrl(const std::string& url) {
    ParsedUrl out;
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle) {
        out.Error = "out of memory";
        return out;
    }
    // A std::string may hold a NUL, at which c_str() would end the URL early, so it is refused
    // along with line breaks and spaces. CURLU_NON_SUPPORT_SCHEME lets curl parse schemes it does
    // not know, so they get the clearer "unsupported scheme" below.
    if (url.find_first_of(std::string_view("\r\n\0 ", 4)) != std::string::npos ||
        curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        out.Error = "malformed url";
        return out;
    }
    std::string scheme = UrlPart(handle.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") {
        out.Error = "unsupported scheme";
        return out;
    }
    std::string host = UrlPart(handle.get(), CURLUPART_HOST);
    if (host.empty()) {
        out.Error = "malformed url";
        return out;
    }
    out.LogUrl = scheme + "://" + host;
    std::string port = UrlPart(handle.get(), CURLUPART_PORT);
    if (!port.empty()) out.LogUrl += ":" + port;
    out.LogUrl += UrlPart(handle.get(), CURLUPART_PATH);
    return out;
}

bool HasControl(const std::string& text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

std::string CheckOptions(const HttpOptions& o) {
    // curl reads a zero timeout as its default or as no limit, and a MAXREDIRS of -1 as unlimited,
    // so such values are refused here instead of changing meaning.
    if (o.ConnectTimeout.count() <= 0) return "invalid options: ConnectTimeout must be positive";
    if (o.TotalTimeout.count() <= 0) return "invalid options: TotalTimeout must be positive";
    if (o.MaxRedirects < 0) return "invalid options: MaxRedirects must not be negative";
    for (const auto& [name, value] : o.Headers) {
        // A colon or blank in the name would shift where the name ends in the "name: value" line
        // built by Start. An empty value is allowed.
        if (name.empty() || HasControl(name) || name.find_first_of(": \t") != std::string::npos ||
            HasControl(value))
            return "invalid options: bad header";
    }
    return {};
}

struct Job {
    std::shared_ptr<State> Target;
    uint64_t Sequence = 0;
    std::string Url;
    std::string LogUrl;
    HttpOptions Options;
};

// One running request, owned by the worker through a unique_ptr. curl keeps raw pointers to this
// object and its ErrorBuffer, so it must stay at one address until Easy is cleaned up.
struct Transfer {
    std::shared_ptr<State> Target;
    uint64_t Sequence = 0;
    std::string LogUrl;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::string Body;
    std::size_t MaxBody = 0;
    bool Oversize = false;
    std::string StatusLine;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still points at the header list, which curl does
        // not copy.
        if (Easy) curl_easy_cleanup(Easy);
        if (Headers) curl_slist_free_all(Headers);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Compares with the room left, so no sum can overflow: with MaxBody 100 and 90 bytes held, 10
    // more fit and 11 stop the transfer. The min keeps the unsigned subtraction from wrapping. The
    // error return makes curl end with CURLE_WRITE_ERROR, which Describe tells apart by Oversize.
    if (n > t->MaxBody - std::min(t->MaxBody, t->Body.size())) {
        t->Oversize = true;
        return CURL_WRITEFUNC_ERROR;
    }
    t->Body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Each response of a redirect chain starts with its own status line.
    if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        // Replaces the previous line, so the last response's status remains for Finish; the data
        // has no terminating NUL, hence the explicit n.
        t->StatusLine.assign(data, n);
        while (!t->StatusLine.empty() && (t->StatusLine.back() == '\r' || t->StatusLine.back() == '\n'))
            t->StatusLine.pop_back();
    }
    return n;
}

// "HTTP/1.1 404 Not Found" -> "Not Found"; HTTP/2 has no reason phrase.
std::string Reason(const std::string& statusLine) {
    auto first = statusLine.find(' ');
    if (first == std::string::npos) return {};
    auto second = statusLine.find(' ', first + 1);
    if (second == std::string::npos) return {};
    // For "HTTP/2 404 " the second space is the last character and substr starts at size(), which
    // gives an empty string and does not throw.
    return statusLine.substr(second + 1);
}

std::string Describe(CURLcode code, const Transfer& t) {
    std::string text;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        text = "timed out";
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        text = "could not resolve host";
        break;
    case CURLE_COULDNT_CONNECT:
        text = "could not connect";
        break;
    case CURLE_PARTIAL_FILE:
        text = "body truncated";
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        text = "too many redirects";
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
        text = "unsupported scheme";
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        text = "tls failure";
        break;
    case CURLE_WRITE_ERROR:
        if (t.Oversize) return "body larger than " + std::to_string(t.MaxBody) + " bytes";
        [[fallthrough]];
    default:
        text = curl_easy_strerror(code);
        break;
    }
    if (t.ErrorBuffer[0]) text += std::string(" (") + t.ErrorBuffer + ")";
    return text;
}

class Client {
public:
    static Client& Instance() {
        static Client client;
        return client;
    }

    ~Client() { CancelAll(); }

    std::shared_ptr<State> Get(const std::string& url, const HttpOptions& options, uint64_t sequence) {
        GlobalInit();
        auto state = std::make_shared<State>();
        ParsedUrl parsed = ParseUrl(url);
        std::string error = parsed.Error.empty() ? CheckOptions(options) : parsed.Error;
        {
            std::lock_guard lock(_mutex);
            // Listed before the error is acted on, so a request that fails at once counts as
            // pending, and can be cancelled, until its posted task runs.
            _pending.push_back(state);
        }
        if (!error.empty()) {
            HttpResult result;
            result.NetworkError = true;
            result.Error = error;
            // ParseUrl fills LogUrl only when the whole URL passes, so a rejected URL is not
            // logged in raw form.
            Post(state, sequence, std::move(result),
                 parsed.LogUrl.empty() ? std::string("(url not shown)") : parsed.LogUrl);
            return state;
        }
        std::lock_guard lock(_mutex);
        if (!EnsureWorker()) {
            HttpResult result;
            result.NetworkError = true;
            result.Error = "http worker could not start";
            Post(state, sequence, std::move(result), parsed.LogUrl);
            return state;
        }
        _incoming.push_back(Job{state, sequence, url, std::move(parsed.LogUrl), options});
        // Interrupts curl_multi_poll, or the next poll if the worker is not in one yet, so the job
        // does not wait out the one second timeout.
        curl_multi_wakeup(_multi);
        return state;
    }

    void Cancel(const std::shared_ptr<State>& state) {
        if (!state->Cancel()) return;
        std::lock_guard lock(_mutex);
        std::erase(_pending, state);
        if (_multi) curl_multi_wakeup(_multi);
    }

    void CancelAll() {
        std::vector<std::shared_ptr<State>> pending;
        {
            std::lock_guard lock(_mutex);
            pending.swap(_pending);
            _incoming.clear();
            _stopping = true;
            if (_multi) curl_multi_wakeup(_multi);
        }
        for (auto& s : pending)
            s->Cancel();
        // The order matters: the join comes without _mutex, which the worker takes on each round,
        // and _multi is cleaned up only after the worker has removed its handles and ended. A null
        // _multi then makes EnsureWorker build a fresh pair.
        if (_worker.joinable()) _worker.join();
        std::lock_guard lock(_mutex);
        if (_multi) curl_multi_cleanup(_multi);
        _multi = nullptr;
        _stopping = false;
    }

    int PendingCount() {
        std::lock_guard lock(_mutex);
        return static_cast<int>(_pending.size());
    }

private:
    Client() = default;

    // Under _mutex.
    bool EnsureWorker() {
        // _multi doubles as the mark that a worker runs: both are made here and both end in
        // CancelAll.
        if (_multi) return true;
        _multi = curl_multi_init();
        if (!_multi) return false;
        try {
            _worker = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            curl_multi_cleanup(_multi);
            _multi = nullptr;
            return false;
        }
        return true;
    }

    // Any thread. Logging and delivery happen in the posted task, on the
    // main thread.
    void Post(const std::shared_ptr<State>& state, uint64_t sequence, HttpResult result, std::string logUrl) {
        MainThreadQueue::Post(
            [this, state, sequence, result = std::move(result), logUrl = std::move(logUrl)]() mutable {
                {
                    // The lock must be gone before Deliver, since a callback may call Get and lock
                    // _mutex again.
                    std::lock_guard lock(_mutex);
                    std::erase(_pending, state);
                }
                // Both this test and Cancel run on the main thread, so a request cancelled before
                // this point is neither recorded, logged nor delivered.
                if (state->Cancelled.load()) return;
                WorkerJournal::Record(WorkerJournal::HttpKind, WorkerJournal::EncodeHttp(sequence, result));
                if (result.NetworkError) Log::Warning("http GET {0} failed: {1}", logUrl, result.Error);
                state->Deliver(std::move(result));
            });
    }

    std::unique_ptr<Transfer> Start(Job& job) {
        auto t = std::make_unique<Transfer>();
        t->Target = std::move(job.Target);
        t->Sequence = job.Sequence;
        t->LogUrl = std::move(job.LogUrl);
        t->MaxBody = job.Options.MaxBodyBytes;
        t->Easy = curl_easy_init();
        if (!t->Easy) return t;
        for (const auto& [name, value] : job.Options.Headers) {
            // "Name;" is curl's way of sending a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            curl_slist* next = curl_slist_append(t->Headers, line.c_str());
            if (!next) return t;
            t->Headers = next;
        }
        CURL* e = t->Easy;
        const auto& o = job.Options;
        curl_easy_setopt(e, CURLOPT_URL, job.Url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->ErrorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // A resolver thread still busy at cancel is left to finish alone,
        // so cancelling never waits for DNS.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // With MaxRedirects 0 a 302 is the final answer: Finish reports it as complete, with
        // HttpError false since 302 is below 400.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, o.MaxRedirects > 0 ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(o.MaxRedirects));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.ConnectTimeout.count()));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.TotalTimeout.count()));
        // The environment's proxy settings are ignored on purpose.
        curl_easy_setopt(e, CURLOPT_PROXY, "");
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT,
                         "heist/"
                         "0.1");
        if (t->Headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->Headers);
        return t;
    }

    void Finish(Transfer& t, CURLcode code) {
        HttpResult r;
        long status = 0;
        curl_easy_getinfo(t.Easy, CURLINFO_RESPONSE_CODE, &status);
        r.ResponseCode = status;
        // An error status is still a completed exchange, so a 404 sets both DownloadComplete and
        // HttpError, keeps its Body and reads "HTTP 404 Not Found", or "HTTP 404" without a
        // reason. In the other branch a partial body is not passed on.
        if (code == CURLE_OK) {
            r.DownloadComplete = true;
            r.HttpError = status >= 400;
            if (r.HttpError) {
                std::string reason = Reason(t.StatusLine);
                r.Error = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
            }
            r.Body = std::move(t.Body);
        } else {
            r.NetworkError = true;
            r.Error = Describe(code, t);
        }
        Post(t.Target, t.Sequence, std::move(r), t.LogUrl);
    }

    void Fail(Transfer& t, std::string error) {
        HttpResult r;
        r.NetworkError = true;
        r.Error = std::move(error);
        Post(t.Target, t.Sequence, std::move(r), t.LogUrl);
    }

    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        // curl wants an easy handle removed from the multi handle before it is cleaned up, and
        // erasing the Transfer cleans it up.
        auto drop = [&](std::vector<std::unique_ptr<Transfer>>::iterator it) {
            curl_multi_remove_handle(_multi, (*it)->Easy);
            return active.erase(it);
        };
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(_mutex);
                // A break and not a return: the transfers still active have to be removed below.
                if (_stopping) break;
                jobs.swap(_incoming);
            }
            for (auto& job : jobs) {
                if (job.Target->Cancelled.load()) continue;
                auto t = Start(job);
                if (!t->Easy || (job.Options.Headers.size() && !t->Headers) ||
                    curl_multi_add_handle(_multi, t->Easy) != CURLM_OK) {
                    Fail(*t, "out of memory");
                    continue;
                }
                active.push_back(std::move(t));
            }
            for (auto it = active.begin(); it != active.end();)
                it = (*it)->Target->Cancelled.load() ? drop(it) : it + 1;

            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active.begin(), active.end(),
                                       [&](const auto& t) { return t->Easy == msg->easy_handle; });
                if (it == active.end()) continue;
                // Copied first because msg is no longer valid once drop removes the handle.
                CURLcode code = msg->data.result;
                // A result that lands after its request was cancelled is dropped here.
                if (!(*it)->Target->Cancelled.load()) Finish(**it, code);
                drop(it);
            }
            // Sleeps until a socket is ready, a curl timer is due, a wakeup arrives or one second
            // passes.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        while (!active.empty())
            drop(active.end() - 1);
    }

    std::mutex _mutex;
    std::vector<std::shared_ptr<State>> _pending;
    std::vector<Job> _incoming;
    // Set before the worker starts and, once it runs, changed only after it is joined, which lets
    // Run use it without the lock.
    CURLM* _multi = nullptr;
    std::thread _worker;
    bool _stopping = false;
};

} // namespace

HttpRequest Http::Get(const std::string& url, const HttpOptions& options) {
    const uint64_t sequence = ++g_sequence;
    if (WorkerJournal::Replaying()) {
        // The answer comes from the journal, in the frame it came in the recording.
        auto state = std::make_shared<State>();
        // The URL and options are not examined: a request that failed its checks in the recording
        // was journalled as a result too.
        g_awaitingReplay[sequence] = state;
        return HttpRequest(state);
    }
    return HttpRequest(Client::Instance().Get(url, options, sequence));
}

bool Http::FeedReplay(uint64_t sequence, HttpResult result) {
    auto it = g_awaitingReplay.find(sequence);
    if (it == g_awaitingReplay.end()) {
        Log::Error("replay: a recorded http answer (request {0}) matches no request", sequence);
        return false;
    }
    auto state = std::move(it->second);
    // Taken out before Deliver, whose callbacks may add to or clear this map.
    g_awaitingReplay.erase(it);
    if (result.NetworkError && !state->Cancelled.load())
        Log::Warning("http GET (replayed) failed: {0}", result.Error);
    // A cancelled request still counts as matched, so the return value stays true though Deliver
    // drops the result.
    state->Deliver(std::move(result));
    return true;
}

void Http::CancelAll() {
    Client::Instance().CancelAll();
    for (auto& [sequence, state] : g_awaitingReplay)
        state->Cancel();
    g_awaitingReplay.clear();
    // A later run numbers its requests from the start again, as its journal does.
    g_sequence = 0;
}

int Http::PendingCount() {
    int awaiting = 0;
    // Cancel does not remove replayed requests from the map, so they are left out of the count
    // here.
    for (auto& [sequence, state] : g_awaitingReplay)
        if (!state->Cancelled.load()) ++awaiting;
    return Client::Instance().PendingCount() + awaiting;
}

void Http::Cancel(const std::shared_ptr<detail::AsyncState<HttpResult>>& state) {
    Client::Instance().Cancel(state);
}

} // namespace engine
