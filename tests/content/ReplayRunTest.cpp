// A recorded run played back from its journal alone ends in the recorded state.
#include "ads/MoPubAdManager.h"
#include "content/HeistContent.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Host.h"
#include "engine/app/SessionJournal.h"
#include "engine/input/Journal.h"
#include "engine/store/Store.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "sdks/eventlog/EventLog.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "services/ServicesState.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// What one run leaves to compare: the exit status, a hash of the store and the first point where a
// replay left its journal. RunHeist fills it at the end of a run. If the run stops before the game
// starts, Status keeps -1 and cannot pass for the 0 that the test asks for.
struct RunOutcome {
    int Status = -1;
    uint64_t StateHash = 0;
    std::optional<engine::JournalMismatch> Mismatch;
};

// What the app's main does with these flags, in one process: each run starts
// from a fresh game and services state, as a new process would.
RunOutcome RunHeist(std::vector<std::string> args) {
    engine::CommandLine cl = engine::CommandLine::Parse(args);
    EXPECT_EQ(cl.Error, "");
    cl.Host.LogToFile = false;
    RunOutcome out;
    std::string error;
    if (!engine::SessionJournal::Prepare(cl, error)) {
        ADD_FAILURE() << error;
        return out;
    }
    heist::testing::EngineHarness::ResetEngine();
    heist::sdk::mediation::SimulatedNetwork::Reset();
    GameConfig::ResetToDefaults();
    GameManager::ResetStaticState();
    heist::services::ResetServicesState();
    Tesselark::Quillgate::Production::MoPubAdManager::ResetStaticState();
    if (!engine::Host::Start(cl.Host)) {
        ADD_FAILURE() << "the host did not start";
        return out;
    }
    // The host is running from here on, so a failure has to stop it before returning, unlike the
    // two exits above.
    if (!engine::SessionJournal::Begin(cl, error)) {
        ADD_FAILURE() << error;
        engine::Host::Stop();
        return out;
    }
    heist::content::RegisterAll();
    out.Status = heist::content::RunGame(cl);
    // Read before the host stops and the static state is reset, so the hash describes the run and
    // not the cleanup.
    out.StateHash = engine::Store::StateHash();
    engine::Journal::Stop();
    out.Mismatch = engine::Journal::FirstMismatch();
    engine::Host::Stop();
    // Statics outlive the host inside one test process. They are cleared here as well as at the
    // start, because the next test may not go through RunHeist.
    GameManager::ResetStaticState();
    heist::services::ResetServicesState();
    Tesselark::Quillgate::Production::MoPubAdManager::ResetStaticState();
    heist::sdk::mediation::SimulatedNetwork::Reset();
    heist::sdks::EventLog::OpenMemory();
    return out;
}

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_dir.Ok()); }
    std::string Path(const char* name) const { return _dir.File(name); }

private:
    heist::testing::TempDir _dir{"heist-replay"};
};

} // namespace

TEST_F(ReplayRun, AFiveLevelAutoplayWithTheSimulatedNetworkReplaysToTheSameState) {
    // The recording starts from a store that already holds a played run.
    RunOutcome earlier = RunHeist({"--headless", "--autoplay", "--levels", "2", "--data-dir", Path("data")});
    ASSERT_EQ(earlier.Status, 0);

    RunOutcome recorded = RunHeist({"--headless", "--autoplay", "--levels", "5", "--ad-fill", "0.5",
                                    "--data-dir", Path("data"), "--record", Path("run.journal")});
    ASSERT_EQ(recorded.Status, 0);

    // The replay gets no autoplay, level count or ad fill, and a data directory of its own. The
    // commands, the ad results and the store the recording began with therefore have to come from
    // the journal.
    RunOutcome replayed =
        RunHeist({"--headless", "--replay", Path("run.journal"), "--data-dir", Path("replay-data")});
    EXPECT_EQ(replayed.Status, 0);
    EXPECT_FALSE(replayed.Mismatch.has_value())
        << "diverged at frame " << replayed.Mismatch->Frame << ": expected " << replayed.Mismatch->Expected
        << ", got " << replayed.Mismatch->Actual;
    EXPECT_EQ(replayed.StateHash, recorded.StateHash);
    // Keeps the match above from being empty: had the five levels left the store as the earlier
    // run did, equal hashes would say little.
    EXPECT_NE(recorded.StateHash, earlier.StateHash);
}
