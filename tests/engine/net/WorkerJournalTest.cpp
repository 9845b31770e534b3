// Worker results in a session journal: a recording keeps each delivered
// result; a replay hands it back to the request of the same order and never
// starts the work.
#include "engine/net/WorkerJournal.h"
#include "engine/net/File.h"
#include "engine/net/FileResult.h"
#include "engine/net/Http.h"
#include "engine/net/HttpResult.h"
#include "tests/engine/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Requests, file reads, the queue and the journal's hooks are reached through static calls and
// outlive a single test, so they are cleared on both sides of each one.
class WorkerJournalTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    void Clear() {
        Http::CancelAll();
        File::CancelAll();
        MainThreadQueue::Clear();
        // A recorder captures its test's locals by reference. A failed ASSERT leaves the body
        // before its own reset, so this one keeps the hook from outliving them.
        WorkerJournal::SetRecorder(nullptr);
        WorkerJournal::SetReplaying(nullptr);
    }
};

} // namespace

TEST_F(WorkerJournalTest, ResultsSurviveTheirEncodingWhateverBytesTheyHold) {
    HttpResult http;
    http.HttpError = true;
    http.DownloadComplete = true;
    http.ResponseCode = 404;
    http.Error = "HTTP 404 Not Found";
    // The explicit length keeps the embedded zero byte, where a plain C string would stop. Seven
    // bytes are written out and the literal's own terminator is the eighth.
    http.Body = std::string("a|b\n\0\xff\"", 8);
    uint64_t sequence = 0;
    HttpResult back;
    ASSERT_TRUE(WorkerJournal::DecodeHttp(WorkerJournal::EncodeHttp(12, http), sequence, back));
    EXPECT_EQ(sequence, 12u);
    EXPECT_EQ(back.HttpError, true);
    EXPECT_EQ(back.NetworkError, false);
    EXPECT_EQ(back.DownloadComplete, true);
    EXPECT_EQ(back.ResponseCode, 404);
    EXPECT_EQ(back.Error, http.Error);
    EXPECT_EQ(back.Body, http.Body);

    FileResult file{true, "", std::string("\x01|x", 3)};
    FileResult fileBack;
    ASSERT_TRUE(WorkerJournal::DecodeFile(WorkerJournal::EncodeFile(3, file), sequence, fileBack));
    EXPECT_EQ(sequence, 3u);
    EXPECT_TRUE(fileBack.Ok);
    EXPECT_EQ(fileBack.Text, file.Text);

    // In order: empty text, a text field of zz, a sequence of x, a flag of 2, and five separators
    // where six are needed. Feed must reject the same strings as the decoder.
    for (const char* bad : {"", "1|0|0|0|200|zz|", "x|0|0|0|200||", "1|2|0|0|200||", "1|0|0|0|200|"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WorkerJournal::DecodeHttp(bad, sequence, back));
        EXPECT_FALSE(WorkerJournal::Feed(WorkerJournal::HttpKind, bad));
    }
}

TEST_F(WorkerJournalTest, ARecordingKeepsWhatWasDeliveredAndAReplayFeedsItBackWithoutTheNetwork) {
    nettest::LoopbackServer server;
    int served = 0;
    server.Server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("{\"answer\": 42}", "application/json");
    });
    ASSERT_TRUE(server.Start());

    std::vector<std::pair<std::string, std::string>> journal;
    WorkerJournal::SetRecorder(
        [&](const std::string& k, const std::string& p) { journal.emplace_back(k, p); });
    HttpResult recorded;
    bool delivered = false;
    Http::Get(server.Url("/config")).OnComplete([&](const HttpResult& r) {
        recorded = r;
        delivered = true;
    });
    ASSERT_TRUE(nettest::DrainUntil([&] { return delivered; }));
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].first, WorkerJournal::HttpKind);
    EXPECT_EQ(served, 1);

    // The replay: a fresh run, and the server would now answer differently.
    Http::CancelAll();
    // Recording stops before the replay starts, so the journal still holds just the one entry when
    // it is fed back.
    WorkerJournal::SetRecorder(nullptr);
    WorkerJournal::SetReplaying([] { return true; });
    server.Server.Get("/config", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("changed", "text/plain");
    });
    HttpResult replayed;
    bool replayDelivered = false;
    // This is the first request of the second run, as the recorded one was of the first, so the
    // two match by order.
    HttpRequest request = Http::Get(server.Url("/config"));
    request.OnComplete([&](const HttpResult& r) {
        replayed = r;
        replayDelivered = true;
    });
    // The request counts as pending although no transfer was started; feeding its entry brings the
    // count back to 0.
    EXPECT_EQ(Http::PendingCount(), 1);
    MainThreadQueue::Drain();
    EXPECT_FALSE(replayDelivered) << "a replayed answer comes only from the journal";
    ASSERT_TRUE(WorkerJournal::Feed(journal[0].first, journal[0].second));
    // There is no drain between Feed and this check, so Feed itself must run the callback before
    // it returns.
    EXPECT_TRUE(replayDelivered);
    EXPECT_EQ(replayed.Body, recorded.Body);
    EXPECT_EQ(replayed.ResponseCode, 200);
    EXPECT_EQ(Http::PendingCount(), 0);
    // Both handlers raise served, so a count still at 1 means neither ran again.
    EXPECT_EQ(served, 1) << "the replay reached the server";
    // The first feed used up the waiting request, so the same entry now finds nobody to answer.
    EXPECT_FALSE(WorkerJournal::Feed(journal[0].first, journal[0].second)) << "fed twice";
}

TEST_F(WorkerJournalTest, AReplayedFileReadComesFromTheJournal) {
    WorkerJournal::SetReplaying([] { return true; });
    FileResult got;
    bool delivered = false;
    // The path is not expected to exist, so a successful read can come only from the fed entry.
    File::ReadAsync("/nonexistent/recorded-elsewhere.json").OnComplete([&](const FileResult& r) {
        got = r;
        delivered = true;
    });
    MainThreadQueue::Drain();
    EXPECT_FALSE(delivered);
    // The entry is built by hand with sequence 1, to match the first read since the fixture
    // cleared everything.
    ASSERT_TRUE(WorkerJournal::Feed(WorkerJournal::FileKind,
                                    WorkerJournal::EncodeFile(1, FileResult{true, "", "recorded text"})));
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(got.Ok);
    EXPECT_EQ(got.Text, "recorded text");
}
