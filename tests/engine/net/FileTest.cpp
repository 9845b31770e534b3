/*
 * Checks reading files, both at once and in the background. A background read finishes on a
 * worker, which posts its result to the main-thread queue; callbacks run only when that queue is
 * drained. The tests therefore separate the moment a result is posted from the moment it is
 * delivered, and check that cancelling works on either side of the posting. The queue and the list
 * of pending reads are shared by the process, so the fixture empties them around each test.
 */
#include "engine/net/File.h"

#include "engine/sync/MainThreadQueue.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

using namespace engine;
using nettest::DrainUntil;

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThreadQueue::Clear();
        ASSERT_TRUE(_tmp.Ok());
    }
    void TearDown() override {
        // Cancelling comes first so that reads still pending are dropped before the queue is
        // emptied. Callbacks refer to locals of the finished test, so none may run later.
        File::CancelAll();
        MainThreadQueue::Clear();
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        auto path = (_dir / name).string();
        // Binary mode keeps line endings from being translated on Windows. The temporary stream
        // closes at the end of the statement, so the bytes are on disk before the path is
        // returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    heist::testing::TempDir _tmp{"heist-net"};
    // Refers into _tmp, so it has to be declared after it: members are initialized in declaration
    // order.
    const std::filesystem::path& _dir = _tmp.Path();
};

// Line endings and NUL bytes come back exactly as stored.
const std::string kBytes = std::string("first\r\nsecond\n") + '\0' + "after nul";

TEST_F(FileTest, ReadAsyncDeliversTheBytesInDrainOnTheCallingThread) {
    std::string path = Write("level.json", kBytes);
    std::optional<FileResult> got;
    std::thread::id where;
    FileRead read = File::ReadAsync(path);
    // Registering after the read has started loses nothing, even if the worker is already
    // finished, because delivery waits for a drain.
    read.OnComplete([&](const FileResult& r) {
        got = r;
        where = std::this_thread::get_id();
    });
    ASSERT_TRUE(nettest::WaitUntilPosted());
    EXPECT_FALSE(got.has_value());
    EXPECT_FALSE(read.IsDone());
    // A posted result still counts as pending until it has been delivered.
    EXPECT_EQ(File::PendingCount(), 1);

    ASSERT_TRUE(DrainUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->Ok);
    EXPECT_EQ(got->Error, "");
    EXPECT_EQ(got->Text, kBytes);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_TRUE(read.IsDone());
    EXPECT_EQ(read.Result().Text, kBytes);
    EXPECT_EQ(File::PendingCount(), 0);
}

TEST_F(FileTest, UnreadablePathsFailWithTheirPath) {
    Write("empty.txt", "");
    struct Case {
        std::string Path;
        bool Ok;
        const char* ErrorHas;
    };
    const Case cases[] = {
        {(_dir / "missing.json").string(), false, "file not found"},
        {_dir.string(), false, "not a regular file"},
        {(_dir / "empty.txt").string(), true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        std::optional<FileResult> got;
        File::ReadAsync(c.Path).OnComplete([&](const FileResult& r) { got = r; });
        ASSERT_TRUE(DrainUntil([&] { return got.has_value(); }));
        EXPECT_EQ(got->Ok, c.Ok);
        EXPECT_EQ(got->Text, "");
        // An empty ErrorHas is found in any text, so for the readable file this line demands
        // nothing.
        EXPECT_NE(got->Error.find(c.ErrorHas), std::string::npos) << got->Error;
        if (!c.Ok) {
            EXPECT_NE(got->Error.find(c.Path), std::string::npos) << got->Error;
        }

        // The blocking read agrees with the background one on each path: an empty file is a
        // success with no text, not a failure.
        EXPECT_EQ(File::ReadAllText(c.Path).has_value(), c.Ok);
    }
}

TEST_F(FileTest, ReadAllTextReturnsTheBytes) {
    // The result is an optional, and an empty one compares unequal to any string, so this also
    // checks success.
    EXPECT_EQ(File::ReadAllText(Write("a.txt", kBytes)), kBytes);
}

TEST_F(FileTest, CancelledReadStaysSilent) {
    std::string path = Write("a.txt", "x");
    int calls = 0;
    FileRead read = File::ReadAsync(path);
    read.OnComplete([&](const FileResult&) { ++calls; });
    read.Cancel();
    // The count drops at once, without waiting for the worker.
    EXPECT_EQ(File::PendingCount(), 0);

    // A second read and a further drain give the cancelled result time to turn up if it had been
    // kept.
    std::optional<FileResult> other;
    File::ReadAsync(path).OnComplete([&](const FileResult& r) { other = r; });
    ASSERT_TRUE(DrainUntil([&] { return other.has_value(); }));
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(read.IsDone());
}

TEST_F(FileTest, CancelAllSilencesPostedResultsAndTheWorkerRestarts) {
    std::string path = Write("a.txt", "x");
    int calls = 0;
    File::ReadAsync(path).OnComplete([&](const FileResult&) { ++calls; });
    // Waits until the result is in the queue, so the cancel has to silence something the worker
    // has already handed over.
    ASSERT_TRUE(nettest::WaitUntilPosted());
    File::CancelAll();
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(File::PendingCount(), 0);

    std::optional<FileResult> again;
    // Reading must work again after CancelAll without any set-up call.
    File::ReadAsync(path).OnComplete([&](const FileResult& r) { again = r; });
    ASSERT_TRUE(DrainUntil([&] { return again.has_value(); }));
    EXPECT_EQ(again->Text, "x");
}

} // namespace
