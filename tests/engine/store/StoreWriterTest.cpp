// The writer thread: one commit per frame, retry after a failed write, a
// stuck disk that never holds up the main thread, Save and Shutdown.
#include "StoreTestSupport.h"

#include <cmath>

namespace engine::testing_store {
namespace {

// Drives Store against an in-memory disk that a test can stall, make fail and count. Store's
// getters show what memory holds, while _disk shows what the writer got through: Attempts rises
// for failed writes too, Commits for those that landed, and DurableCommits for durable ones such
// as those asked for by Save or Shutdown.
class StoreWriterTest : public StoreTest {
protected:
    void SetUp() override { _disk = Store::OpenMemory(); }
    // Whatever happens in a test, a held writer must not outlive it.
    void TearDown() override {
        _disk->Release();
        StoreTest::TearDown();
    }
    // Reads an int straight from the disk, past Store's memory. A missing key gives -1, so the
    // tests store no negative ints, and a key holding another type makes std::get throw.
    int Persisted(const std::string& key) {
        auto table = _disk->Persisted();
        auto it = table.find(key);
        return it == table.end() ? -1 : std::get<int>(it->second);
    }
    // Shared, so a test can hand the same disk back to OpenMemory after a Shutdown and see what a
    // later run would load.
    std::shared_ptr<MemoryStore> _disk;
};

TEST_F(StoreWriterTest, EachFrameCommitsOnceAndAnIdleFrameNotAtAll) {
    for (int i = 0; i < 40; ++i)
        Store::SetInt("k" + std::to_string(i), i);
    Store::SetInt("k0", 100); // rewritten in the same frame
    EndFrame();
    EXPECT_EQ(_disk->Attempts(), 1);
    EXPECT_EQ(Persisted("k0"), 100);
    EXPECT_EQ(Persisted("k39"), 39);

    EndFrame();
    // The loop above already stored 1 under k1, so this write must not mark the frame as changed.
    Store::SetInt("k1", 1); // same value: nothing changed
    EndFrame();
    EXPECT_EQ(_disk->Attempts(), 1);

    Store::SetInt("k1", 2);
    EndFrame();
    EXPECT_EQ(_disk->Attempts(), 2);

    // 0.0f == -0.0f is true, so a change check made with == would drop the second write and leave
    // Attempts at 3 instead of 4.
    Store::SetFloat("zero", 0.0f);
    EndFrame();
    Store::SetFloat("zero", -0.0f); // equal as numbers, not as stored bits
    EndFrame();
    EXPECT_EQ(_disk->Attempts(), 4);
    // Comparing with -0.0f would also pass for a stored +0.0f; the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(std::get<float>(_disk->Persisted().at("zero"))));
    // Nothing here called Save, and plain frame commits do not count as durable.
    EXPECT_EQ(_disk->DurableCommits(), 0);
}

TEST_F(StoreWriterTest, InjectedWriteFaultIsLoggedOnceAndTheDataLandsLater) {
    LogCapture capture;
    // Covers the next three frames. The third has no new writes, so its attempt can come only from
    // changes carried over from the two before it.
    _disk->FailNextCommits(3);
    Store::SetInt("a", 1);
    EndFrame(); // fails
    Store::SetInt("b", 2);
    EndFrame(); // fails, with a and b
    EndFrame(); // nothing new, still retried, fails
    EXPECT_EQ(_disk->Attempts(), 3);
    EXPECT_TRUE(_disk->Persisted().empty());
    EXPECT_EQ(Store::GetInt("a"), 1) << "memory keeps what the disk refused";
    EXPECT_EQ(capture.Count("could not write"), 1) << Texts(capture);

    EndFrame(); // the retry lands
    // Both keys arrive in one commit: the changes of the failed frames were merged, not queued as
    // separate batches.
    EXPECT_EQ(_disk->Commits(), 1);
    EXPECT_EQ(Persisted("a"), 1);
    EXPECT_EQ(Persisted("b"), 2);
    EXPECT_TRUE(capture.Contains("writing again", LogLevel::Info)) << Texts(capture);

    EndFrame();
    EXPECT_EQ(_disk->Attempts(), 4) << "nothing left to retry";

    // A new run of failures is news again.
    _disk->FailNthCommit(2);
    // Counted from the FailNthCommit call, the commit with c is the first and lands, and the one
    // with d is the second and fails. The success in between is what allows a second warning.
    Store::SetInt("c", 3);
    EndFrame();
    Store::SetInt("d", 4);
    EndFrame();
    EXPECT_EQ(capture.Count("could not write"), 2) << Texts(capture);
    EXPECT_EQ(Persisted("d"), -1);
    EndFrame();
    EXPECT_EQ(Persisted("c"), 3);
    EXPECT_EQ(Persisted("d"), 4);
}

TEST_F(StoreWriterTest, RetriedChangesKeepTheirOrder) {
    Store::SetInt("kept", 1);
    Store::SetInt("deleted", 1);
    Store::SetInt("wiped", 1);
    EndFrame();

    // All three changing frames below fail, so their edits pile up and reach the disk together on
    // the fourth EndFrame. The DeleteAll has to wipe what came before it and spare what came
    // after: applied last it would remove kept and fresh, and left out it would let wiped survive.
    _disk->FailNextCommits(3);
    Store::SetInt("deleted", 2);
    Store::SetInt("changed", 1);
    EndFrame();
    Store::DeleteKey("deleted");
    Store::SetInt("changed", 2);
    EndFrame();
    Store::DeleteAll();
    Store::SetInt("kept", 5);
    Store::SetInt("fresh", 6);
    EndFrame();
    EndFrame();

    auto table = _disk->Persisted();
    // The size catches leftovers that the key checks below do not name.
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(Persisted("kept"), 5);
    EXPECT_EQ(Persisted("fresh"), 6);
    EXPECT_EQ(Persisted("wiped"), -1) << "a DeleteAll made while failing must still wipe the disk";
    EXPECT_EQ(Persisted("deleted"), -1);
    EXPECT_EQ(Persisted("changed"), -1);
}

TEST_F(StoreWriterTest, StalledWriterNeverBlocksTheMainThread) {
    _disk->Stall();
    Store::SetInt("score", 0);
    Store::CommitFrame();
    // Makes sure the writer already holds the batch with score 0. Without this wait the first
    // frames of the loop could join that batch, and the count of two commits at the end would
    // depend on timing.
    ASSERT_TRUE(_disk->WaitUntilStalled(kHang));

    // Each of these would hang here if it waited on the writer.
    for (int frame = 1; frame <= 200; ++frame) {
        Store::SetInt("score", frame);
        Store::SetString("name", "frame " + std::to_string(frame));
        // Saves at frames 50, 100, 150 and 200, all while the writer is held, so Save may not wait
        // for the disk either.
        if (frame % 50 == 0) Store::Save();
        Store::CommitFrame();
    }
    EXPECT_EQ(Store::GetInt("score"), 200);
    EXPECT_FALSE(Store::WaitForWriter(std::chrono::milliseconds(1))) << "the writer is held";
    EXPECT_TRUE(_disk->Persisted().empty());

    _disk->Release();
    ASSERT_TRUE(Store::WaitForWriter(kHang));
    EXPECT_EQ(Persisted("score"), 200);
    EXPECT_EQ(std::get<std::string>(_disk->Persisted().at("name")), "frame 200");
    EXPECT_GE(_disk->DurableCommits(), 1) << "a Save made while held is still a durable commit";
    // The held batch, then everything that piled up behind it as one commit.
    EXPECT_EQ(_disk->Commits(), 2);
}

TEST_F(StoreWriterTest, SaveAsksForADurableCommitAndShutdownSaves) {
    Store::SetInt("a", 1);
    // No CommitFrame comes first: Save itself has to hand the pending change to the writer.
    Store::Save();
    ASSERT_TRUE(Store::WaitForWriter(kHang));
    EXPECT_EQ(_disk->DurableCommits(), 1);
    EXPECT_EQ(Persisted("a"), 1);

    // Left uncommitted on purpose, so b can reach the disk only through Shutdown, whose commit
    // takes the durable count from 1 to 2.
    Store::SetInt("b", 2);
    ASSERT_TRUE(Store::Shutdown(kHang));
    EXPECT_EQ(_disk->DurableCommits(), 2);
    EXPECT_EQ(Persisted("b"), 2);
}

TEST_F(StoreWriterTest, ShutdownGivesUpOnAStalledWriterWhichFinishesAlone) {
    _disk->Stall();
    Store::SetInt("a", 1);
    Store::CommitFrame();
    ASSERT_TRUE(_disk->WaitUntilStalled(kHang));
    // Set while the batch with a is held, so it needs a second commit, which only Shutdown can
    // queue.
    Store::SetInt("b", 2);

    LogCapture capture;
    // The timeout ends the wait, not the write. The store counts as closed from here on, while the
    // writer still owes the disk two commits.
    EXPECT_FALSE(Store::Shutdown(std::chrono::milliseconds(20)));
    EXPECT_FALSE(Store::IsOpen());
    EXPECT_TRUE(capture.Contains("did not finish", LogLevel::Warning)) << Texts(capture);

    _disk->Release();
    ASSERT_TRUE(_disk->WaitForCommits(2, kHang));
    EXPECT_EQ(Persisted("a"), 1);
    EXPECT_EQ(Persisted("b"), 2);
    // Reopening loads from the disk, so this shows that b survived the abandoned Shutdown.
    Store::OpenMemory(_disk);
    EXPECT_EQ(Store::GetInt("b"), 2);
}

TEST_F(StoreWriterTest, WritesThatNeverLandAreReportedAtShutdown) {
    // Far more failures than this test makes attempts, so no retry gets through.
    _disk->FailNextCommits(1000);
    Store::SetInt("a", 1);
    EndFrame();
    // Starts after the first failed frame, so the capture holds what Shutdown reports and not the
    // earlier warning.
    LogCapture capture;
    // True means that the writer finished in time, not that the data was stored; the loss shows up
    // in the log alone.
    EXPECT_TRUE(Store::Shutdown(kHang));
    EXPECT_TRUE(capture.Contains("never written", LogLevel::Error)) << Texts(capture);
}

TEST_F(StoreWriterTest, ClosedStoreKeepsWritesInMemoryAndWarnsOnce) {
    ASSERT_TRUE(Store::Shutdown(kHang));
    LogCapture capture;
    Store::SetInt("a", 1);
    Store::SetInt("b", 2);
    Store::CommitFrame();
    Store::Save();
    EXPECT_EQ(Store::GetInt("a"), 1);
    EXPECT_EQ(capture.Count("while closed"), 1) << Texts(capture);
    Store::OpenMemory(_disk);
    // Opening replaces the memory table with the disk's content, so writes made while closed are
    // gone.
    EXPECT_FALSE(Store::HasKey("a"));
    EXPECT_EQ(_disk->Attempts(), 1) << "only the Shutdown's save";
}

TEST_F(StoreWriterTest, OpeningAnotherStoreSavesTheOpenOne) {
    Store::SetInt("a", 1);
    // The old store's changes are on disk by the time this returns, since the next line reads them
    // without waiting.
    auto other = Store::OpenMemory();
    EXPECT_EQ(Persisted("a"), 1);
    EXPECT_FALSE(Store::HasKey("a"));
    Store::SetInt("b", 2);
    // Switching back saves the other store in turn, which puts b on its disk, and b must not leak
    // into this one.
    Store::OpenMemory(_disk);
    EXPECT_EQ(Store::Keys(), std::vector<std::string>{"a"});
    EXPECT_EQ(other->Persisted().count("b"), 1u);
}

} // namespace
} // namespace engine::testing_store
