// What survives a reopen, a killed process and a broken file.
#include "StoreTestSupport.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <regex>

namespace engine::testing_store {
namespace {

// The same persistence cases on both back ends: the file, and the memory one
// the harness boots with.
enum class Backend { File, Memory };

// Runs each TEST_P once per back end. For the memory case _disk plays the part of the file: the
// first Open passes a null pointer and keeps the store it gets back, and later calls hand that
// same object in again, so its contents outlive Shutdown.
class StoreReopenTest : public StoreTest, public ::testing::WithParamInterface<Backend> {
protected:
    void Open() {
        if (GetParam() == Backend::File)
            ASSERT_TRUE(Store::OpenFile(File()));
        else
            _disk = Store::OpenMemory(_disk);
    }
    // Shutdown writes what is still pending, so tests can call this without ending the frame
    // first. A failed ASSERT here leaves only this helper, not the calling test.
    void Reopen() {
        ASSERT_TRUE(Store::Shutdown(kHang));
        Open();
    }
    std::shared_ptr<MemoryStore> _disk;
};

// The lambda supplies the suffix of the test name, so a failure reads as .../File or .../Memory
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, StoreReopenTest, ::testing::Values(Backend::File, Backend::Memory),
                         [](const auto& info) { return info.param == Backend::File ? "File" : "Memory"; });

TEST_P(StoreReopenTest, DeleteKeyPersists) {
    Open();
    Store::SetInt("a", 1);
    Store::SetFloat("b", 2.0f);
    Store::SetString("c", "three");
    EndFrame();
    // Left uncommitted on purpose of the case: the row for b is already stored, and Shutdown has
    // to carry its removal. Deleting a key that does not exist must change nothing.
    Store::DeleteKey("b");
    Store::DeleteKey("never-there");
    Reopen();
    EXPECT_EQ(Store::Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Store::GetString("c"), "three");
}

TEST_P(StoreReopenTest, DeleteAllPersistsAndKeepsWhatCameAfterIt) {
    Open();
    Store::SetInt("old1", 1);
    Store::SetInt("old2", 2);
    EndFrame();
    Store::SetInt("same-frame", 3); // set and wiped within one frame
    // Has to wipe two kinds of data, the rows committed in the earlier frame and the value still
    // pending from this one, yet not touch what is set after it. Order within a frame therefore
    // counts.
    Store::DeleteAll();
    Store::SetInt("new", 4);
    Reopen();
    EXPECT_EQ(Store::Keys(), std::vector<std::string>{"new"});
    EXPECT_EQ(Store::GetInt("new"), 4);

    // Here the wipe is the only pending change, with no set after it that would cause a write by
    // itself.
    Store::DeleteAll();
    Reopen();
    EXPECT_TRUE(Store::Keys().empty());
}

TEST_P(StoreReopenTest, DeleteThenSetInOneFrameKeepsTheSet) {
    Open();
    Store::SetInt("k", 1);
    EndFrame();
    // The last operation on a key wins. For k that is a set, with a new type, over a stored row;
    // for gone it is a delete of a value that was never committed.
    Store::DeleteKey("k");
    Store::SetString("k", "back");
    Store::SetInt("gone", 1);
    Store::DeleteKey("gone");
    Reopen();
    EXPECT_EQ(Store::GetString("k"), "back");
    EXPECT_FALSE(Store::HasKey("gone"));
}

TEST_P(StoreReopenTest, ChangesAfterTheLastFrameAreSavedAtShutdown) {
    Open();
    // No frame ends between this and Shutdown, so only the save made there can bring the value to
    // the disk.
    Store::SetInt("unframed", 9);
    Reopen();
    EXPECT_EQ(Store::GetInt("unframed"), 9);
}

// A child writes frame after frame and dies without Shutdown or Save. Between
// frames it lets the writer catch up, as the rest of a real frame would.
TEST_F(StoreTest, KilledProcessLosesAtMostTheLastFrame) {
    constexpr int kFrames = 12;
    constexpr int kKeysPerFrame = 50;
    constexpr int kLastFrameKeys = 3000; // big, so the kill likely lands mid-commit
    // Frames 0 to 10 hold 50 keys each and frame 11 holds 3000.
    auto keysIn = [](int frame) { return frame == kFrames - 1 ? kLastFrameKeys : kKeysPerFrame; };
    auto key = [](int frame, int k) { return "f" + std::to_string(frame) + "." + std::to_string(k); };

    // Forked before the parent opens the store: threads do not survive a fork, and an SQLite
    // connection must not be carried across one. The child opens its own.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves by _exit, which runs no destructors, exit handlers or test teardown, so
        // nothing shuts the store down. Codes 3 and 4 tell the parent whether opening or waiting
        // for the writer failed.
        if (!Store::OpenFile(File())) _exit(3);
        for (int f = 0; f < kFrames; ++f) {
            for (int k = 0; k < keysIn(f); ++k)
                Store::SetInt(key(f, k), f * 10000 + k);
            // Set in the same frame as that frame's keys, so it must land or be lost together with
            // them.
            Store::SetInt("frame", f);
            Store::CommitFrame();
            // Waits after each frame but the last, so frames 0 to 10 are committed while frame 11
            // may still be in progress when the process ends.
            if (f + 1 < kFrames && !Store::WaitForWriter(kHang)) _exit(4);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // Capturing starts before the open so that any complaint made while reading the file is
    // counted.
    LogCapture capture;
    ASSERT_TRUE(Store::OpenFile(File()));
    EXPECT_EQ(capture.Count("store:"), 0) << "a killed writer must leave a readable file";
    for (int f = 0; f + 1 < kFrames; ++f)
        for (int k = 0; k < kKeysPerFrame; ++k)
            ASSERT_EQ(Store::GetInt(key(f, k), -1), f * 10000 + k) << key(f, k);
    // The last frame is one transaction: all of it or none of it.
    int present = 0;
    // A count strictly between 0 and 3000 would mean that a transaction was applied in part. The
    // frame number must agree: 11 if the keys are there, 10 if not.
    for (int k = 0; k < kLastFrameKeys; ++k)
        present += Store::HasKey(key(kFrames - 1, k)) ? 1 : 0;
    EXPECT_TRUE(present == 0 || present == kLastFrameKeys) << present;
    EXPECT_EQ(Store::GetInt("frame"), present ? kFrames - 1 : kFrames - 2);
}

std::string RandomBytes(std::size_t n, unsigned seed) {
    // A fixed seed gives the same bytes on each run, because the standard fixes the output of
    // mt19937, so a failing case can be repeated.
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (auto& c : out)
        c = static_cast<char>(rng() & 0xFF);
    return out;
}

// Makes a real store file with enough keys to span many pages.
void MakeStoreFile(const fs::path& path) {
    // The values alone take 2000 * 40 = 80,000 bytes, about 19 pages of 4096 bytes. Shutdown
    // closes the file before a caller damages it.
    ASSERT_TRUE(Store::OpenFile(path));
    for (int i = 0; i < 2000; ++i)
        Store::SetString("key" + std::to_string(i), std::string(40, 'v'));
    ASSERT_TRUE(Store::Shutdown(kHang));
}

// Builds a valid database that even has a table named kv, but with other columns, so neither the
// SQLite header nor the table name is enough to accept a file.
void MakeForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE kv(a, b); INSERT INTO kv VALUES(1, 2);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(StoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make;
        bool WithSideFiles; // leaves -wal and -shm beside it, which must move too
    };
    // The last row gives the header text's length as 16 so that its NUL is kept; with 84 random
    // bytes that makes 100, the size of a full SQLite header, with no pages behind it.
    const Case kCases[] = {
        {"random bytes", [](const fs::path& p) { WriteFile(p, RandomBytes(64 * 1024, 7)); }, true},
        {"garbage over the table's pages",
         [](const fs::path& p) {
             MakeStoreFile(p);
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Keeps the first 4096 bytes, and with them the SQLite header, and replaces the rest
             // at equal length, so the damage lies beyond what a look at the header would find.
             std::string junk = RandomBytes(bytes.size() - 4096, 11);
             bytes.replace(4096, junk.size(), junk);
             WriteFile(p, bytes);
         },
         false},
        {"cut short",
         [](const fs::path& p) {
             MakeStoreFile(p);
             std::string bytes = ReadFile(p);
             // With 4096-byte pages, a third of the file plus 100 bytes always ends inside a page,
             // so both the length and the last page are wrong.
             WriteFile(p, bytes.substr(0, bytes.size() / 3 + 100));
         },
         false},
        {"a database that is not ours", MakeForeignDatabase, false},
        {"a SQLite header and nothing else",
         [](const fs::path& p) { WriteFile(p, std::string("SQLite format 3\0", 16) + RandomBytes(84, 3)); },
         false},
    };
    const std::regex kMovedName(R"(store\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        // A new directory per case, so the search below cannot find a file moved aside by an
        // earlier one.
        TempDir dir;
        const fs::path path = dir.Path() / "store.db";
        c.Make(path);
        // An ASSERT inside a Make function only returns from that function, so the test has to
        // look for the failure itself.
        if (::testing::Test::HasFatalFailure()) return;
        if (c.WithSideFiles) {
            WriteFile(fs::path(path.string() + "-wal"), RandomBytes(1000, 5));
            WriteFile(fs::path(path.string() + "-shm"), RandomBytes(1000, 6));
        }
        // Read before the open, since afterwards the path holds the fresh store.
        const std::string original = ReadFile(path);
        const std::string originalWal = c.WithSideFiles ? ReadFile(path.string() + "-wal") : "";

        LogCapture capture;
        EXPECT_TRUE(Store::OpenFile(path));
        auto records = capture.Records();
        ASSERT_EQ(records.size(), 1u) << Texts(capture);
        EXPECT_EQ(records[0].Level, LogLevel::Error);
        EXPECT_TRUE(Store::Keys().empty());

        fs::path moved;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (std::regex_match(entry.path().filename().string(), kMovedName)) moved = entry.path();
        ASSERT_FALSE(moved.empty()) << records[0].Text;
        EXPECT_NE(records[0].Text.find(moved.string()), std::string::npos) << records[0].Text;
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(ReadFile(moved) == original) << "the moved file must be left as it was";
        if (c.WithSideFiles) {
            EXPECT_TRUE(ReadFile(moved.string() + "-wal") == originalWal);
            EXPECT_TRUE(fs::exists(moved.string() + "-shm"));
        }

        // The fresh file works.
        Store::SetInt("after", 1);
        ASSERT_TRUE(Store::Shutdown(kHang));
        capture.Clear();
        // The second open must log nothing, which shows that the replacement is a normal store and
        // is not moved aside again.
        ASSERT_TRUE(Store::OpenFile(path));
        EXPECT_EQ(Store::GetInt("after"), 1);
        EXPECT_TRUE(capture.Records().empty());
        ASSERT_TRUE(Store::Shutdown(kHang));
    }
}

TEST_F(StoreTest, EmptyOrMissingFileOpensAsANewStoreQuietly) {
    struct Case {
        const char* Name;
        fs::path Path;
        bool ZeroBytes;
    };
    // None of these is damage, so no record may be logged. SQLite itself treats a file of zero
    // bytes as a new database.
    const Case kCases[] = {
        {"missing", _dir.Path() / "missing.db", false},
        {"missing, in folders not made yet", _dir.Path() / "a" / "b" / "store.db", false},
        {"zero bytes", _dir.Path() / "empty.db", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.Name);
        if (c.ZeroBytes) WriteFile(c.Path, "");
        LogCapture capture;
        ASSERT_TRUE(Store::OpenFile(c.Path));
        EXPECT_TRUE(capture.Records().empty()) << Texts(capture);
        EXPECT_TRUE(Store::Keys().empty());
        Store::SetInt("k", 5);
        ASSERT_TRUE(Store::Shutdown(kHang));
        ASSERT_TRUE(Store::OpenFile(c.Path));
        EXPECT_EQ(Store::GetInt("k"), 5);
        ASSERT_TRUE(Store::Shutdown(kHang));
    }
}

TEST_F(StoreTest, PathThatCannotBeAFileRunsInMemoryOnlyAndIsLeftAlone) {
    const fs::path path = _dir.Path() / "a-folder";
    fs::create_directories(path / "inside");
    LogCapture capture;
    EXPECT_FALSE(Store::OpenFile(path));
    ASSERT_EQ(capture.Records().size(), 1u);
    EXPECT_EQ(capture.Records()[0].Level, LogLevel::Error);
    EXPECT_TRUE(fs::is_directory(path / "inside")) << "a folder is never moved aside";
    // OpenFile returned false, yet the store counts as open: callers can go on setting and reading
    // values, which live in memory only.
    EXPECT_TRUE(Store::IsOpen());
    Store::SetInt("k", 3);
    Store::CommitFrame();
    Store::Save();
    EXPECT_EQ(Store::GetInt("k"), 3);
    EXPECT_EQ(capture.Records().size(), 1u) << "memory-only writes are not errors";
}

TEST_F(StoreTest, FileLockedByAnotherConnectionIsLeftAloneAndTheStoreRunsInMemory) {
    ASSERT_TRUE(Store::OpenFile(File()));
    Store::SetInt("progress", 7);
    ASSERT_TRUE(Store::Shutdown(kHang));
    // Both plain reads of the file lie outside the time the lock is held. On POSIX, closing any
    // descriptor of a file drops the process's record locks on it, so a read in between could
    // release the lock under test.
    const std::string before = ReadFile(File());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(other);

    LogCapture capture;
    EXPECT_FALSE(Store::OpenFile(File()));
    EXPECT_EQ(capture.Records().size(), 1u) << Texts(capture);
    // A lock says nothing about the contents, so the file must not be treated like a corrupt one.
    EXPECT_EQ(capture.Count("moved"), 0) << Texts(capture);
    Store::SetInt("progress", 8);
    ASSERT_TRUE(Store::Shutdown(kHang));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the COMMIT alone does not give up the file lock; closing the
    // connection does, and the store can open the file only after that.
    sqlite3_close(other);

    EXPECT_TRUE(ReadFile(File()) == before) << "a locked file must not be touched";
    ASSERT_TRUE(Store::OpenFile(File()));
    EXPECT_EQ(Store::GetInt("progress"), 7);
}

TEST_F(StoreTest, UnreadableRowsAreSkippedWithOneError) {
    ASSERT_TRUE(Store::OpenFile(File()));
    Store::SetInt("good", 1);
    ASSERT_TRUE(Store::Shutdown(kHang));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // The columns are key, type and value, with types 1 int, 2 float and 3 string. Each row breaks
    // one rule: type 9, a number beyond 32 bits, text in a float, bytes that are not UTF-8, and an
    // empty key.
    const char* rows = "INSERT INTO kv VALUES('unknown type', 9, 1);"
                       "INSERT INTO kv VALUES('int too big', 1, 5000000000);"
                       "INSERT INTO kv VALUES('float as text', 2, 'x');"
                       "INSERT INTO kv VALUES('bad text', 3, CAST(x'C0AF' AS TEXT));"
                       "INSERT INTO kv VALUES('', 1, 1);";
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    LogCapture capture;
    ASSERT_TRUE(Store::OpenFile(File()));
    // Five bad rows share one record that carries their count, and the good row beside them still
    // loads.
    EXPECT_EQ(capture.Count("skipped 5 unreadable rows"), 1) << Texts(capture);
    EXPECT_EQ(capture.Records().size(), 1u) << Texts(capture);
    EXPECT_EQ(Store::Keys(), std::vector<std::string>{"good"});
}

TEST_F(StoreTest, SaveWithNothingNewStillSucceedsOnTheFile) {
    ASSERT_TRUE(Store::OpenFile(File()));
    LogCapture capture;
    Store::SetInt("k", 1);
    EndFrame();
    Store::Save(); // nothing pending: only the sync of earlier frames is asked for
    // The writer works apart from the caller, so the log is checked only after it has caught up.
    ASSERT_TRUE(Store::WaitForWriter(kHang));
    Store::SetInt("k", 2);
    Store::Save();
    ASSERT_TRUE(Store::WaitForWriter(kHang));
    EXPECT_TRUE(capture.Records().empty()) << Texts(capture);
    ReopenFile();
    EXPECT_EQ(Store::GetInt("k"), 2);
}

} // namespace
} // namespace engine::testing_store
