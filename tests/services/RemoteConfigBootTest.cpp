// Remote configuration on the boot road, against a real HTTP server on
// loopback: the deadline, the retries, honest failures and the next run.
#include "tests/engine/net/NetTestSupport.h"
#include "tests/services/BootFixture.h"

#include "sdks/firebase/FirebaseApp.h"
#include "services/remote_config/FirebaseRCManager.h"
#include "services/remote_config/RCClientSetup.h"
#include "services/remote_config/RCDefaultValues.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>

namespace servicestest {
namespace {

using ABTRConfig::RCManager;
using heist::sdk::firebase::RemoteConfig;

// Boots the SDK against a loopback server and checks what remote configuration does to the game,
// the ads and the main scene. Engine time moves only as the tests step frames, while the server
// answers on its own threads; the gate ties the two together by holding a reply until a chosen
// engine time. Outcomes gather in results, one entry for each completed fetching. Tests arrange
// the server and the neighbours before Boot. This document is the usual good answer, with numbers
// both as text and as plain JSON numbers.
const char* const ServerConfig =
    R"({"ConfigID":"srv-7","RateUsShowInEachXCall":"4","InterstitialShowGap":12,"RewardedRequestGaps":"5,x,20"})";

// A server whose answer the test controls: a body and status, optionally held
// behind a gate until the test opens it.
class ConfigServer {
public:
    // The handler captures this, so the server must stay where it was built; its mutex and atomics
    // already forbid copying and moving.
    ConfigServer() {
        server.Server.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            // Waits before taking the mutex, so Answer is not blocked by a held request and can
            // still change what that request will get. The 30 s limit frees the handler if the
            // gate is never opened.
            if (held) gate.Wait(std::chrono::seconds(30));
            std::lock_guard lock(mutex);
            res.status = status;
            res.set_content(body, "application/json");
            res.set_header("Connection", "close");
        });
        // A constructor cannot use ASSERT, so the result is kept for each test to check before it
        // boots.
        started = server.Start();
    }
    // A handler still held at the gate writes to the members below: let it
    // go and stop the server before they are destroyed.
    ~ConfigServer() {
        gate.Open();
        server.Stop();
    }
    // Status and body change under one lock, so a handler never sends the new status with the old
    // body.
    void Answer(int s, std::string b) {
        std::lock_guard lock(mutex);
        status = s;
        body = std::move(b);
    }
    std::string Url() const { return server.Url("/config"); }

    // Declared first and so destroyed last. Without the explicit Stop in the destructor, a handler
    // could still run after the gate, the mutex and the body are gone.
    nettest::LoopbackServer server;
    nettest::Gate gate;
    // Set before Boot, so that the very first request is already caught at the gate.
    std::atomic<bool> held{false};
    // Counted on arrival, before the gate, so a held request is included.
    std::atomic<int> hits{0};
    bool started = false;

private:
    // Guards status and body only; held and hits are atomics because the test and the handler
    // threads touch them without this lock.
    std::mutex mutex;
    int status = 200;
    std::string body = ServerConfig;
};

class RemoteConfigBoot : public BootTest {};

TEST_F(RemoteConfigBoot, AnswerInTimeIsAppliedReportedAndOpensTheMainScene) {
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    srv.held = true;
    Boot(srv.Url());
    // The answer comes 1.2 s into the deadline.
    ASSERT_TRUE(StepUntilFetchStarts());
    double fetchStarted = engine::Time::UnscaledTimeAsDouble();
    // Makes sure the request has reached the server before engine time moves on; otherwise the
    // frames below could run out before it was sent.
    ASSERT_TRUE(srv.gate.WaitEntered(1));
    while (engine::Time::UnscaledTimeAsDouble() < fetchStarted + 1.2)
        Frame();
    srv.gate.Open();
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));

    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].Success);
    EXPECT_EQ(game->RateUsShowInEachXCall, 4);
    EXPECT_EQ(RCManager::InCacheConfigId(), "FirstTime");
    EXPECT_EQ(RCManager::UsingConfigId(), "srv-7");
    // The middle piece x is no number and becomes the minimum gap, so the list keeps its three
    // places.
    EXPECT_EQ(ads->RewardedGaps,
              (std::vector<int>{5, ABTRConfig::RCClientSetup::MinimumRequestGapSeconds, 20}));

    auto rsp = neighbours->EventsNamed("RC_ResponseTime");
    ASSERT_EQ(rsp.size(), 1u);
    // One segment covers a quarter second, counted from 1: 1.2 s holds four whole quarters, which
    // gives 5.
    EXPECT_EQ(rsp[0].Parameters.GetString("segment_0_25"), "5");
    auto tags = neighbours->EventsNamed("ConfigTag");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].Parameters.GetString("AppliedConfig"), "srv-7");
    EXPECT_EQ(tags[0].Parameters.GetString("InCacheConfig"), "FirstTime");
    EXPECT_EQ(tags[0].Parameters.GetString("CountryCode"), "-");

    ASSERT_TRUE(
        StepUntil([&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 1.0));
    EXPECT_TRUE(InMainScene());
    // A second Awake would mean the main scene was created twice.
    EXPECT_EQ(FakeGameManager::Awakes, 1);
}

TEST_F(RemoteConfigBoot, AnswerAfterTheDeadlineIsIgnoredThisRunAndUsedTheNext) {
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    srv.held = true;
    srv.Answer(200, R"({"ConfigID":"srv-late","RateUsShowInEachXCall":"4"})");
    Boot(srv.Url());
    ASSERT_TRUE(StepUntilFetchStarts());
    double fetchStarted = engine::Time::UnscaledTimeAsDouble();
    ASSERT_TRUE(srv.gate.WaitEntered(1));

    // Stops just short of the 2.0 s deadline, so the next few frames are the ones that cross it.
    while (engine::Time::UnscaledTimeAsDouble() < fetchStarted + 1.98)
        Frame();
    EXPECT_TRUE(results.empty()) << "nothing before the deadline";
    Frames(4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].Success);
    // The small allowance covers rounding in the summed frame times; the upper bound leaves two
    // frames for the deadline to be noticed.
    EXPECT_GE(results[0].At, fetchStarted + 2.0 - 1e-9);
    EXPECT_LE(results[0].At, fetchStarted + 2.0 + 2 * Dt);
    // Read after the give-up, so it is the value the late answer must leave alone.
    const int defaultRateUs = game->RateUsShowInEachXCall;
    auto tags = neighbours->EventsNamed("ConfigTag");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].Parameters.GetString("AppliedConfig"), tags[0].Parameters.GetString("InCacheConfig"));
    Frames(3); // the request is still out: no pumping here
    EXPECT_TRUE(QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded());

    // The late answer: activated and kept, but not applied in this run.
    srv.gate.Open();
    ASSERT_TRUE(PumpIo());
    Frames(4);
    ASSERT_TRUE(PumpIo());
    EXPECT_EQ(results.size(), 1u) << "no FetchingCompleted(true) after the deadline";
    EXPECT_EQ(game->RateUsShowInEachXCall, defaultRateUs);
    EXPECT_EQ(RCManager::UsingConfigId(), "FirstTime");
    // The fetched document and the applied configuration differ from here on: the store already
    // holds srv-late while the game still runs on FirstTime.
    EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("ConfigID").StringValue, "srv-late");
    auto rsp = neighbours->EventsNamed("RC_ResponseTime");
    ASSERT_EQ(rsp.size(), 1u) << "the response time is still reported";
    // Segment 9 means eight whole quarters, so the reply was timed between 2.0 and 2.25 s, just
    // after the deadline.
    EXPECT_EQ(rsp[0].Parameters.GetString("segment_0_25"), "9");

    // Next run, with the server gone: the cached values are the start-up apply.
    srv.server.Stop();
    NextRun();
    nettest::RefusingPort refused;
    Boot(refused.Url("/config"));
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_FALSE(results[0].Success);
    EXPECT_EQ(RCManager::InCacheConfigId(), "srv-late");
    // This run's own fetch failed, so the 4 can only come from the document kept by the run
    // before.
    EXPECT_EQ(game->RateUsShowInEachXCall, 4);
}

TEST_F(RemoteConfigBoot, RefusedPortIsRetriedFiveTimesThenFailsBeforeTheDeadline) {
    nettest::RefusingPort refused;
    Boot(refused.Url("/config"));
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].Success);
    // Measured from the start of the run, so the retries finished well before a deadline that
    // starts later.
    EXPECT_LT(results[0].At, 2.0);
    // One fetch and five refetches, counted on the client because a refusing port has no server to
    // count hits.
    EXPECT_EQ(FetchCount(), 6);
    // A response time is reported only for a usable answer.
    EXPECT_TRUE(neighbours->EventsNamed("RC_ResponseTime").empty());

    // The deadline finds the fetching completed and does nothing more.
    Seconds(2.5);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(InMainScene());
}

TEST_F(RemoteConfigBoot, ServerErrorsUseTheRetryBudgetOnceAndALaterSessionStillWritesTheGame) {
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    srv.Answer(500, "oops");
    Boot(srv.Url());
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_FALSE(results[0].Success);
    EXPECT_EQ(srv.hits.load(), 6) << "one fetch and five refetches";
    const int defaultRateUs = game->RateUsShowInEachXCall;
    // If the default were 4 already, the last check of this test would pass without any
    // configuration being applied.
    EXPECT_NE(defaultRateUs, 4);
    Seconds(1.0);

    // A failing refetch later in play gets no refetch of its own: the budget is spent.
    neighbours->OnSessionCountChanged.Raise();
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }, 2.0));
    EXPECT_FALSE(results[1].Success);
    // Six requests at start-up and one now. A renewed budget would have brought this to twelve.
    EXPECT_EQ(srv.hits.load(), 7);

    // No fetch result or deadline was ever applied, so the first good one writes the game.
    srv.Answer(200, ServerConfig);
    neighbours->OnSessionCountChanged.Raise();
    ASSERT_TRUE(StepUntil([&] { return results.size() == 3; }, 2.0));
    EXPECT_TRUE(results[2].Success);
    // A session refetch normally leaves the game alone. It writes here because start-up ended with
    // nothing applied from a fetch.
    EXPECT_EQ(game->RateUsShowInEachXCall, 4);
}

struct BadAnswer {
    const char* Name;
    int Status;
    std::string Body;
};

class RemoteConfigBadAnswer : public BootTest, public ::testing::WithParamInterface<BadAnswer> {};

// Every case must end like a refused connection: retried five times, then reported once as a
// failure, with nothing activated or stored that a later run could pick up.
TEST_P(RemoteConfigBadAnswer, IsAFailureThatChangesNothing) {
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    srv.Answer(GetParam().Status, GetParam().Body);
    Boot(srv.Url());
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].Success);
    // A bad body with status 200 uses up the retries just as an error status does.
    EXPECT_EQ(srv.hits.load(), 6);
    EXPECT_TRUE(neighbours->EventsNamed("RC_ResponseTime").empty());
    EXPECT_TRUE(RemoteConfig::DefaultInstance().AllValues().empty());
    // Without the stored document the next run also starts from the defaults.
    EXPECT_FALSE(engine::Store::HasKey(RemoteConfig::ActiveKey));
    EXPECT_EQ(RCManager::UsingConfigId(), "FirstTime");
}

// Builds balanced brackets, so Nested(2) is [[]]. The text is valid JSON and only its depth is
// unusual.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Each case goes wrong in one way. Http500 carries the good document, so the status alone must
// refuse it. AbsurdlyDeep is about 200,000 bytes, smaller than TooLarge with its 307,200, and
// would take a parser that recurses for each level 100,000 calls deep. TooLarge is well formed and
// fails on size alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteConfigBadAnswer,
    ::testing::Values(BadAnswer{"Http500", 500, ServerConfig}, BadAnswer{"Http404", 404, "{}"},
                      BadAnswer{"Truncated", 200, R"({"ConfigID":"srv-7","RateUsShow)"},
                      BadAnswer{"Malformed", 200, "ConfigID=srv-7"}, BadAnswer{"NotAnObject", 200, "[1,2,3]"},
                      BadAnswer{"NestedValue", 200, R"({"ConfigID":{"a":1}})"},
                      BadAnswer{"AbsurdlyDeep", 200, "{\"a\":" + Nested(100000) + "}"},
                      BadAnswer{"TooLarge", 200, "{\"ConfigID\":\"" + std::string(300 * 1024, 'x') + "\"}"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RemoteConfigBoot, SessionChangeAfterStartUpRefetchesAndUpdatesOnlyTheAds) {
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    Boot(srv.Url());
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    ASSERT_TRUE(results[0].Success);
    ASSERT_TRUE(
        StepUntil([&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 1.0));
    Seconds(1.0);
    // The start-up session was counted while the SDK came up: no refetch for it.
    ASSERT_EQ(std::count(calls->begin(), calls->end(), "StartSessionCounter"), 1);
    // Also the base for the count below: the refetch has to make it exactly 2.
    EXPECT_EQ(srv.hits.load(), 1);

    // Changes both a game key and an ad key, so one answer shows which of the two is still written
    // after start-up.
    srv.Answer(200, R"({"ConfigID":"srv-8","RateUsShowInEachXCall":"9","InterstitialShowGap":44})");
    int restarts = ads->Restarts;
    neighbours->OnSessionCountChanged.Raise(); // a resume after 60 s or more
    ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }, 2.0));
    EXPECT_TRUE(results[1].Success);
    EXPECT_EQ(srv.hits.load(), 2);
    EXPECT_EQ(RCManager::UsingConfigId(), "srv-8");
    EXPECT_EQ(game->RateUsShowInEachXCall, 4) << "the game's configuration is written at start-up only";
    EXPECT_EQ(ABTRConfig::RCDefaultValues::Instance()->InterstitialShowGap(), 44);
    EXPECT_EQ(ads->Restarts, restarts + 1);
}

// Arrange runs before Boot and breaks one service that the start-up waits for.
struct StartupFault {
    const char* Name;
    std::function<void(RecordingNeighbours&)> Arrange;
};

class RemoteConfigStartupFault : public BootTest, public ::testing::WithParamInterface<StartupFault> {};

// Boot must never hang on a service that does not answer.
TEST_P(RemoteConfigStartupFault, GivesUpWithDefaultsWithinTheDeadline) {
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    GetParam().Arrange(*neighbours);
    Boot(srv.Url());
    Frames(2);
    // Taken two frames into the boot, when the deadline is already running, so armed + 2.0 is a
    // late estimate and serves only as an upper bound.
    double armed = engine::Time::UnscaledTimeAsDouble();
    // The limit of 3 s turns a hang into a failed size check instead of an endless loop.
    while (results.empty() && engine::Time::UnscaledTimeAsDouble() < armed + 3.0) {
        ASSERT_TRUE(PumpIo());
        Frame();
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].Success);
    EXPECT_LE(results[0].At, armed + 2.0 + 2 * Dt);
    EXPECT_EQ(ads->Restarts, 1) << "the defaults were applied once";
    EXPECT_EQ(neighbours->EventsNamed("ConfigTag").size(), 1u);
    ASSERT_TRUE(
        StepUntil([&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 1.0));
    EXPECT_TRUE(InMainScene());
}

// The first two faults stop the start at the dependency check, one by silence and one by a
// refusal. The third gets past it and waits for an advertising id that is not given.
INSTANTIATE_TEST_SUITE_P(
    Faults, RemoteConfigStartupFault,
    ::testing::Values(StartupFault{"DependencyCheckNeverAnswers",
                                   [](RecordingNeighbours&) {
                                       heist::sdk::firebase::FirebaseApp::SetCheckAnswer(std::nullopt);
                                   }},
                      StartupFault{"DependencyCheckFails",
                                   [](RecordingNeighbours&) {
                                       heist::sdk::firebase::FirebaseApp::SetCheckAnswer(
                                           heist::sdk::firebase::DependencyStatus::UnavailableMissing);
                                   }},
                      StartupFault{"AdvertisingIdNeverComes",
                                   [](RecordingNeighbours& n) { n.AdvertisingId.reset(); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// An advertising id that answers just before the boot deadline starts the
// fetch late: the boot still ends its wait a grace period after the deadline.
TEST_F(RemoteConfigBoot, ALateAdvertisingIdStillEndsTheWaitSoonAfterTheDeadline) {
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    srv.held = true;
    // With no id to give, the neighbours keep the callback in HeldAdvertisingId, and the test
    // calls it when it chooses.
    neighbours->AdvertisingId.reset();
    Boot(srv.Url());
    Frames(2);
    double armed = engine::Time::UnscaledTimeAsDouble();
    // Ends 0.1 s before the 2.0 s deadline, so the fetch starts with almost none of the wait left.
    while (engine::Time::UnscaledTimeAsDouble() < armed + 1.9)
        Frame();
    // An empty callback would mean the boot had not asked for the id, and the late answer could
    // not be played.
    ASSERT_TRUE(neighbours->HeldAdvertisingId);
    neighbours->HeldAdvertisingId("late-id");
    // The fetch itself is held at the server: only the boot's own bound can end the wait.
    while (results.empty() && engine::Time::UnscaledTimeAsDouble() < armed + 5.0)
        Frame();
    // Opened only after the loop, so the server's reply cannot be what ended the wait.
    srv.gate.Open();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].Success);
    // The grace period is 0.3 s. A full new deadline counted from the fetch would end near armed +
    // 3.9, which the 5 s loop is long enough to show.
    EXPECT_LE(results[0].At, armed + 2.3 + 2 * Dt);
    ASSERT_TRUE(
        StepUntil([&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 1.0));
}

// After a failed dependency check a later fetch fails at once: nothing is left waiting.
TEST_F(RemoteConfigBoot, ARefetchAfterAFailedDependencyCheckLeavesNoRoutineWaiting) {
    heist::sdk::firebase::FirebaseApp::SetCheckAnswer(
        heist::sdk::firebase::DependencyStatus::UnavailableMissing);
    Boot("");
    ASSERT_TRUE(
        StepUntil([&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 4.0));
    Frames(5);
    // Taken once the boot has settled, as routines that were still finishing would blur the
    // comparison below.
    const size_t before = engine::Routines::RunningCount();
    int failures = 0;
    auto sub = Tesselark::Quillgate::Production::FirebaseRCManager::FetchCompleted.Attach(
        [&](bool ok) { failures += ok ? 0 : 1; });
    for (int i = 0; i < 3; ++i)
        Tesselark::Quillgate::Production::FirebaseRCManager::FetchConfigAsync();
    Frames(3);
    // The handler holds a reference to the local failures and the event is static, so it has to be
    // detached before the test returns.
    Tesselark::Quillgate::Production::FirebaseRCManager::FetchCompleted.Detach(sub);
    EXPECT_EQ(failures, 3);
    // Three fetches that each left a routine waiting for the dependency check would raise this by
    // three.
    EXPECT_EQ(engine::Routines::RunningCount(), before);
}

TEST_F(RemoteConfigBoot, FetchAfterAGiveUpStillLandsForTheNextRun) {
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    srv.Answer(200, R"({"ConfigID":"srv-next","RateUsShowInEachXCall":"6"})");
    neighbours->AdvertisingId.reset();
    Boot(srv.Url());
    // Both conditions are needed: no request is pending before the fetch starts either, and the
    // hit is counted before the reply has come back.
    ASSERT_TRUE(StepUntil([&] { return srv.hits.load() == 1 && engine::Http::PendingCount() == 0; }, 5.0));
    ASSERT_TRUE(PumpIo());
    Frames(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].Success);
    EXPECT_NE(game->RateUsShowInEachXCall, 6);
    // The id is never delivered in this test, so the fetch went out without it after the give-up,
    // and its answer is kept.
    EXPECT_EQ(RemoteConfig::DefaultInstance().GetValue("ConfigID").StringValue, "srv-next");
}

TEST_F(RemoteConfigBoot, OfflineFailsAtOnceAndStillBoots) {
    // Set before Boot, because the fetch made during start-up is the one that has to see it.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    ConfigServer srv;
    ASSERT_TRUE(srv.started);
    Boot(srv.Url());
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_FALSE(results[0].Success);
    // The failure comes from the reachability alone; the server is up and would have answered.
    EXPECT_EQ(srv.hits.load(), 0);
    ASSERT_TRUE(
        StepUntil([&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 1.0));
}

TEST_F(RemoteConfigBoot, BundledFileIsTheDefaultSource) {
    Boot("");
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_TRUE(results[0].Success);
    EXPECT_EQ(RCManager::UsingConfigId(), "bundled-1");
    // These gaps, like the id above, come from the bundled file and change with it.
    EXPECT_EQ(ads->InterstitialGaps, (std::vector<int>{6, 16, 36, 61}));
}

TEST_F(RemoteConfigBoot, FileSourceTooLargeIsRefusedUnread) {
    // The process id keeps test processes running side by side from writing the same file.
    std::string path = ::testing::TempDir() + "/heist-rc-" + std::to_string(::getpid()) + "-large.json";
    {
        // The inner block closes the stream, so the whole file is on disk before Boot looks at it.
        std::ofstream out(path);
        out << "{\"ConfigID\":\"" << std::string(300 * 1024, 'x') << "\"}";
    }
    Boot(path);
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    EXPECT_FALSE(results[0].Success);
    std::remove(path.c_str());
}

} // namespace
} // namespace servicestest
