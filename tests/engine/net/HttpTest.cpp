/*
 * Checks the HTTP client against servers running on the local machine. Get returns a handle at
 * once, the outcome is posted to the main-thread queue, and callbacks run when the test drains it;
 * even a malformed address takes that route. Results keep two kinds of failure apart: an HTTP
 * error is an answer with a failing status, a network error means that no usable answer arrived.
 * The gate lets a test hold a request open on the server, so cancelling can be tried at known
 * moments. Pending requests and the queue are shared by the process and are cleared in TearDown.
 */
#include "engine/net/Http.h"

#include "engine/log/Log.h"
#include "engine/sync/MainThreadQueue.h"
#include "tests/engine/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;
using nettest::DrainUntil;

namespace {

// What one request delivered, and where.
struct Delivery {
    // A count instead of a flag, so that a second delivery of the same result is noticed.
    int Calls = 0;
    HttpResult Result;
    std::thread::id Thread;
};

// The callback keeps a reference, so the Delivery has to outlive the request or its cancellation.
void Watch(const HttpRequest& request, Delivery& into) {
    request.OnComplete([&into](const HttpResult& r) {
        ++into.Calls;
        into.Result = r;
        into.Thread = std::this_thread::get_id();
    });
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::Clear();
        // The handlers are registered before Start, so no request can arrive while the routes are
        // still being changed.
        auto& s = _server.Server;
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        s.Get("/notfound", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("missing", "text/plain");
        });
        s.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the request until a test opens the gate. The 60 s bound lets the server thread
            // go even if none does.
            _gate.Wait(60s);
            res.set_content("late", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2000, 'x'), "text/plain");
        });
        s.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
            // A chunked answer carries no Content-Length, so the client can learn its size only by
            // counting what arrives. Four chunks of 500 bytes make it as long as /big.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 2000) {
                    sink.done();
                    return true;
                }
                std::string chunk(500, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/echo-header", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Heist"), "text/plain");
        });
        ASSERT_TRUE(_server.Start());
    }

    void TearDown() override {
        // The gate opens first because a handler still waiting in /hang would hold up the server's
        // shutdown. Cancelling before clearing keeps pending requests from leaving results behind
        // for the next test.
        _gate.Open();
        Http::CancelAll();
        MainThreadQueue::Clear();
        _server.Stop();
    }

    // Gets and waits for delivery through the queue.
    HttpResult Fetch(const std::string& url, const HttpOptions& options = {}) {
        Delivery d;
        Watch(Http::Get(url, options), d);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // result, hence EXPECT.
        EXPECT_TRUE(DrainUntil([&] { return d.Calls > 0; })) << url;
        EXPECT_EQ(d.Calls, 1);
        return d.Result;
    }

    std::string Url(const std::string& path) const { return _server.Url(path); }

    nettest::LoopbackServer _server;
    // Members are destroyed in reverse order, so the gate goes before the server whose handlers
    // use it; TearDown has to stop the server while both still exist.
    nettest::Gate _gate;
};

struct StatusCase {
    const char* Path;
    long Code;
    bool HttpError;
    const char* Body;
    const char* ErrorHas;
};

TEST_F(HttpTest, StatusCodesSetFlagsCodeAndBody) {
    // A followed redirect reports the final 200 and its body, with no trace of the 302. For 404
    // and 500 the server's body is kept and the error text names the code.
    const StatusCase cases[] = {
        {"/ok", 200, false, "hello body", ""},
        {"/notfound", 404, true, "missing", "404"},
        {"/boom", 500, true, "boom", "500"},
        {"/redirect", 200, false, "hello body", ""},
        {"/ok?id=42&x=y", 200, false, "hello body", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        HttpResult r = Fetch(Url(c.Path));
        EXPECT_FALSE(r.NetworkError) << r.Error;
        EXPECT_EQ(r.HttpError, c.HttpError);
        EXPECT_EQ(r.ResponseCode, c.Code);
        EXPECT_EQ(r.Body, c.Body);
        // The transfer itself succeeded, so the download counts as complete even for an error
        // status.
        EXPECT_TRUE(r.DownloadComplete);
        if (c.HttpError) {
            EXPECT_NE(r.Error.find(c.ErrorHas), std::string::npos) << r.Error;
        } else {
            EXPECT_EQ(r.Error, "");
        }
    }
}

// Holds a full address, unlike StatusCase, because some rows go to servers other than the
// fixture's.
struct FailureCase {
    const char* Name;
    std::string Url;
    HttpOptions Options;
    const char* ErrorHas;
};

TEST_F(HttpTest, FailedTransfersAreNetworkErrorsWithEmptyBody) {
    nettest::RefusingPort refusing;
    ASSERT_GT(refusing.Port, 0);
    // Promises 100 bytes, sends 9 and closes, so the client has to compare the length received
    // with the length announced.
    nettest::RawServer truncating(
        "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly part");
    ASSERT_GT(truncating.Port, 0);

    HttpOptions shortTimeout;
    // Far shorter than the 60 s the handler may wait, so the client's limit is what ends the
    // request.
    shortTimeout.TotalTimeout = 200ms;
    HttpOptions small;
    // Against bodies of 2000 bytes this covers both ways of noticing the excess: from the
    // announced length and while counting chunks.
    small.MaxBodyBytes = 100;
    HttpOptions twoRedirects;
    twoRedirects.MaxRedirects = 2;
    HttpOptions zeroTimeout;
    // Unusable option values are reported as a failed result that names the option, not by an
    // exception.
    zeroTimeout.TotalTimeout = 0ms;
    HttpOptions negativeRedirects;
    negativeRedirects.MaxRedirects = -1;
    HttpOptions injected;
    // A line break inside a value would end the header and start a second one, so the request must
    // be refused before it is sent.
    injected.Headers = {{"X-Heist", "a\r\nX-Evil: 1"}};
    HttpOptions badName;
    // A space is not allowed in a header name.
    badName.Headers = {{"X Heist", "a"}};

    const FailureCase cases[] = {
        {"time-out", Url("/hang"), shortTimeout, "timed out"},
        {"refused", refusing.Url("/ok"), {}, "could not connect"},
        {"truncated body", truncating.Url("/ok"), {}, "truncated"},
        {"oversize with length", Url("/big"), small, "body larger than 100 bytes"},
        {"oversize chunked", Url("/bigchunked"), small, "body larger than 100 bytes"},
        {"redirect loop", Url("/loop"), twoRedirects, "too many redirects"},
        {"redirect to file", Url("/to-file"), {}, "unsupported scheme"},
        {"zero time-out", Url("/ok"), zeroTimeout, "TotalTimeout"},
        {"negative redirects", Url("/ok"), negativeRedirects, "MaxRedirects"},
        {"header injection", Url("/echo-header"), injected, "bad header"},
        {"bad header name", Url("/echo-header"), badName, "bad header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The time-out row leaves its handler waiting in /hang until TearDown, so the later rows
        // rely on the server answering on other threads.
        HttpResult r = Fetch(c.Url, c.Options);
        EXPECT_TRUE(r.NetworkError);
        EXPECT_FALSE(r.HttpError);
        EXPECT_FALSE(r.DownloadComplete);
        // Bytes that did arrive are dropped: the truncated row received 9 and still delivers none.
        EXPECT_EQ(r.Body, "");
        EXPECT_NE(r.Error.find(c.ErrorHas), std::string::npos) << r.Error;
    }
}

TEST_F(HttpTest, BodyExactlyAtTheLimitIsKept) {
    // The limit itself is allowed: 2000 bytes pass at 2000 and fail at 1999, whether or not the
    // length was announced.
    for (size_t limit : {size_t(2000), size_t(1999)}) {
        SCOPED_TRACE(limit);
        for (const char* path : {"/big", "/bigchunked"}) {
            SCOPED_TRACE(path);
            HttpOptions o;
            o.MaxBodyBytes = limit;
            HttpResult r = Fetch(Url(path), o);
            EXPECT_EQ(r.NetworkError, limit < 2000) << r.Error;
            EXPECT_EQ(r.Body.size(), limit < 2000 ? 0u : 2000u);
        }
    }
}

TEST_F(HttpTest, WithoutRedirectsTheRedirectIsTheAnswer) {
    HttpOptions o;
    // Zero means redirects are not followed, so the 302 comes back as an ordinary answer. Running
    // out of a positive limit is a network error instead.
    o.MaxRedirects = 0;
    HttpResult r = Fetch(Url("/redirect"), o);
    EXPECT_FALSE(r.NetworkError) << r.Error;
    EXPECT_FALSE(r.HttpError);
    EXPECT_EQ(r.ResponseCode, 302);
}

TEST_F(HttpTest, HeadersAreSent) {
    HttpOptions o;
    o.Headers = {{"X-Heist", "vault-7"}};
    EXPECT_EQ(Fetch(Url("/echo-header"), o).Body, "vault-7");
}

TEST_F(HttpTest, BadUrlsFailLaterAsNetworkErrors) {
    const std::pair<std::string, const char*> cases[] = {
        {"ftp://127.0.0.1/file", "unsupported scheme"},
        {"file:///etc/hostname", "unsupported scheme"},
        {"heist://vault/door", "unsupported scheme"},
        {"", "malformed url"},
        {"not a url", "malformed url"},
        {"http://", "malformed url"},
    };
    for (const auto& [url, errorHas] : cases) {
        SCOPED_TRACE(url);
        Delivery d;
        HttpRequest request = Http::Get(url);
        Watch(request, d);
        // Even an address that can be rejected at once must not call back from inside Get or
        // OnComplete, so callers can finish their own set-up first.
        EXPECT_EQ(d.Calls, 0);
        EXPECT_FALSE(request.IsDone());
        EXPECT_EQ(Http::PendingCount(), 1);
        // One drain without waiting is enough, so the failure has to be in the queue by the time
        // Get returns.
        MainThreadQueue::Drain();
        ASSERT_EQ(d.Calls, 1);
        EXPECT_TRUE(request.IsDone());
        EXPECT_TRUE(d.Result.NetworkError);
        // Code 0 stands for no answer from a server.
        EXPECT_EQ(d.Result.ResponseCode, 0);
        EXPECT_NE(d.Result.Error.find(errorHas), std::string::npos) << d.Result.Error;
        EXPECT_EQ(Http::PendingCount(), 0);
    }
}

TEST_F(HttpTest, ResultArrivesOnlyInDrainOnTheCallingThread) {
    Delivery d;
    HttpRequest request = Http::Get(Url("/ok"));
    Watch(request, d);
    EXPECT_EQ(Http::PendingCount(), 1);
    // The worker has finished and posted; still nothing may have run.
    ASSERT_TRUE(nettest::WaitUntilPosted());
    EXPECT_EQ(d.Calls, 0);
    EXPECT_FALSE(request.IsDone());
    // Until delivery the handle shows an empty result, although the answer has already arrived.
    EXPECT_EQ(request.Result().Body, "");
    EXPECT_EQ(Http::PendingCount(), 1);

    ASSERT_TRUE(DrainUntil([&] { return d.Calls > 0; }));
    // Delivery happens on the thread that drains, not on the worker that made the transfer.
    EXPECT_EQ(d.Thread, std::this_thread::get_id());
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result().Body, "hello body");
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HttpTest, CallbacksRunInOrderAndLateOnesWaitForTheNextDrain) {
    std::vector<int> order;
    HttpRequest request = Http::Get(Url("/ok"));
    request.OnComplete([&](const HttpResult&) { order.push_back(1); });
    request.OnComplete([&](const HttpResult&) {
        // An exception from one callback is logged as an error and must stop neither the drain nor
        // the callbacks after it.
        order.push_back(2);
        throw std::runtime_error("handler fault");
    });
    request.OnComplete([&](const HttpResult&) { order.push_back(3); });
    {
        LogCapture capture;
        ASSERT_TRUE(DrainUntil([&] { return request.IsDone(); }));
        EXPECT_TRUE(capture.Contains("handler fault", LogLevel::Error));
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    std::optional<std::string> late;
    // Registering on a finished request queues the callback for the next drain instead of running
    // it on the spot, so a caller sees the same order of events either way.
    request.OnComplete([&](const HttpResult& r) { late = r.Body; });
    EXPECT_FALSE(late.has_value());
    MainThreadQueue::Drain();
    EXPECT_EQ(late, "hello body");
    // The late callback must not make the first three run again.
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(HttpTest, DroppedHandleStillDelivers) {
    std::optional<long> code;
    // The temporary handle is gone after this statement; dropping it does not cancel the request.
    Http::Get(Url("/notfound")).OnComplete([&](const HttpResult& r) { code = r.ResponseCode; });
    ASSERT_TRUE(DrainUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, 404);
}

TEST_F(HttpTest, CancelledBeforeTheAnswerStaysSilent) {
    Delivery cancelled;
    HttpRequest request = Http::Get(Url("/hang"));
    Watch(request, cancelled);
    // Waits until the server is holding the request, so the cancel hits a transfer in progress and
    // not one still waiting to start.
    ASSERT_TRUE(_gate.WaitEntered(1));
    request.Cancel();
    EXPECT_TRUE(request.IsCancelled());
    EXPECT_EQ(Http::PendingCount(), 0);
    // Once open, the gate also lets the second request to /hang through.
    _gate.Open();

    // A later request on the same worker arrives; the cancelled one never does.
    Delivery other;
    Watch(Http::Get(Url("/hang")), other);
    ASSERT_TRUE(DrainUntil([&] { return other.Calls > 0; }));
    EXPECT_EQ(other.Result.Body, "late");
    MainThreadQueue::Drain();
    EXPECT_EQ(cancelled.Calls, 0);
    // A cancelled request is not a finished one; code that waits for IsDone alone would wait
    // forever.
    EXPECT_FALSE(request.IsDone());
    // Callbacks added after the cancel are dropped too.
    request.OnComplete([&](const HttpResult&) { ++cancelled.Calls; });
    MainThreadQueue::Drain();
    EXPECT_EQ(cancelled.Calls, 0);
}

TEST_F(HttpTest, CancelledAfterTheAnswerWasPostedStaysSilent) {
    Delivery d;
    HttpRequest request = Http::Get(Url("/ok"));
    Watch(request, d);
    // The answer is already in the queue here, so the cancel has to take effect at delivery time.
    ASSERT_TRUE(nettest::WaitUntilPosted());
    request.Cancel();
    MainThreadQueue::Drain();
    EXPECT_EQ(d.Calls, 0);
    EXPECT_FALSE(request.IsDone());
    // The 200 that had arrived is not shown through the handle either.
    EXPECT_EQ(request.Result().ResponseCode, 0);
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HttpTest, CancelAfterDeliveryChangesNothing) {
    HttpRequest request = Http::Get(Url("/ok"));
    ASSERT_TRUE(DrainUntil([&] { return request.IsDone(); }));
    request.Cancel();
    // Delivery is final: a later cancel neither sets the flag nor clears the result.
    EXPECT_FALSE(request.IsCancelled());
    EXPECT_EQ(request.Result().Body, "hello body");
}

TEST_F(HttpTest, CancelAllLetsGoOfAHangingRequestAndTheWorkerRestarts) {
    HttpOptions patient;
    // Ten minutes is well beyond the 60 s gate, so no client time-out can end the transfer and
    // hide a CancelAll that waits.
    patient.ConnectTimeout = 10min;
    patient.TotalTimeout = 10min;
    Delivery hanging;
    HttpRequest request = Http::Get(Url("/hang"), patient);
    Watch(request, hanging);
    Delivery queued;
    // The unsupported scheme puts a finished failure in the queue, so CancelAll meets one request
    // in transfer and one awaiting delivery.
    Watch(Http::Get("gopher://127.0.0.1/"), queued);
    ASSERT_TRUE(_gate.WaitEntered(1));
    EXPECT_EQ(Http::PendingCount(), 2);

    Http::CancelAll();
    // Had CancelAll waited for the transfer, it could only have returned
    // after the server gave up holding the request.
    EXPECT_FALSE(_gate.GaveUp());
    EXPECT_EQ(Http::PendingCount(), 0);
    EXPECT_TRUE(request.IsCancelled());
    MainThreadQueue::Drain();
    EXPECT_EQ(hanging.Calls, 0);
    EXPECT_EQ(queued.Calls, 0);

    // The gate is still closed, so this answer has to come while the earlier handler may still be
    // waiting on the server.
    EXPECT_EQ(Fetch(Url("/ok")).Body, "hello body");
}

TEST_F(HttpTest, LogsNeverShowTheQueryString) {
    nettest::RefusingPort refusing;
    LogCapture capture;
    // The refused connection makes the client report a failure, which is where an address is most
    // likely to reach the log.
    HttpResult r = Fetch(refusing.Url("/player/stats?id=secret-player-42&token=abc#frag"));
    EXPECT_TRUE(r.NetworkError);
    auto records = capture.Records();
    bool sawPath = false;
    for (const auto& rec : records) {
        EXPECT_EQ(rec.Text.find("secret-player-42"), std::string::npos) << rec.Text;
        EXPECT_EQ(rec.Text.find("token"), std::string::npos) << rec.Text;
        sawPath = sawPath || rec.Text.find("/player/stats") != std::string::npos;
    }
    // Without this the test would also pass if nothing had been logged at all.
    EXPECT_TRUE(sawPath);
}

TEST_F(HttpTest, EmptyHandleIsInert) {
    // A default-constructed handle belongs to no request; its calls must do nothing and its result
    // must read as empty, so callers need no check first.
    HttpRequest none;
    int calls = 0;
    none.OnComplete([&](const HttpResult&) { ++calls; });
    none.Cancel();
    MainThreadQueue::Drain();
    EXPECT_FALSE(none.Valid());
    EXPECT_FALSE(none.IsDone());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(none.Result().NetworkError);
}

} // namespace
