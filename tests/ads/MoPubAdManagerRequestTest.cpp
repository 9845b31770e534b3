// The request state machine per ad unit, driven by scripted SDK answers on the stepped clock.
#include "tests/ads/AdTestSupport.h"

#include "engine/log/Log.h"

namespace heist::testing {
namespace {

using Tesselark::Quillgate::AdRequestData;
using Tesselark::Quillgate::AdRequestStatus;

// Drives the wrapper W against a scripted mediation SDK. The text handed to Net::SetScript sets
// how requests are answered, Seconds() steps the clock, and the requests Net recorded, the unit's
// record and Services->Events show what the wrapper did. Where no script is set, a request is
// filled. StartWrapper() comes first in each test, as W is used straight after it.
class RequestStateMachine : public AdLayerTest {
protected:
    const AdRequestData* Record(bool rewarded, const std::string& id) const {
        return rewarded ? W->RewardedRecord(id) : W->InterstitialRecord(id);
    }
    // Request start times of an ad unit, relative to `origin`.
    static std::vector<float> StartsSince(const std::string& id, float origin) {
        std::vector<float> out;
        for (const auto& r : Net::RequestsFor(id))
            out.push_back(r.UnscaledTime - origin);
        return out;
    }
};

// One row of the table test: a script for a single format, the gap list the wrapper starts with,
// and the request times and last status expected after RunSeconds.
struct AnswerCase {
    const char* Name;
    bool Rewarded;
    const char* Answers; // the format's scripted answers, a JSON list
    // When set, the answers start over at the end of the list, so ["nofill"] means no fill every
    // time.
    bool Loop;
    // Seconds between one request and the next. The first request does not wait, and a retry after
    // a failure takes the second entry, or the only one if the list has just one.
    std::vector<int> Gaps;
    double RunSeconds;
    std::vector<float> Starts; // seconds after the request operation
    // REQUESTING here also covers a unit that is between retries, or one whose request was never
    // answered.
    AdRequestStatus Final;
};

TEST_F(RequestStateMachine, EachUnitFollowsTheSdkAnswersWithGrowingGaps) {
    // With gaps 6, 16, 36, 61, constant errors give requests at 0, 16, 16 + 36 = 52, 52 + 61 = 113
    // and 113 + 61 = 174, the last gap repeating. The 6 appears when a rewarded fill expires: the
    // unit is asked for again 6 seconds after its last request, while an expired interstitial
    // waits to be asked.
    const AnswerCase cases[] = {
        {"a fill ends the routine",
         false,
         R"(["fill"])",
         false,
         {6, 16, 36, 61},
         120,
         {0},
         AdRequestStatus::FILLED},
        {"no fill retries after the next gap",
         false,
         R"(["nofill", "fill"])",
         false,
         {6, 16, 36, 61},
         120,
         {0, 16},
         AdRequestStatus::FILLED},
        {"errors forever follow the growing gaps, the last repeating",
         false,
         R"(["error"])",
         true,
         {6, 16, 36, 61},
         180,
         {0, 16, 52, 113, 174},
         AdRequestStatus::REQUESTING},
        {"a throwing request is an error retried after the next gap",
         false,
         R"(["throw", "fill"])",
         false,
         {6, 16, 36, 61},
         60,
         {0, 16},
         AdRequestStatus::FILLED},
        {"a one-gap list repeats its gap",
         false,
         R"(["nofill"])",
         true,
         {10},
         35,
         {0, 10, 20, 30},
         AdRequestStatus::REQUESTING},
        {"an expired interstitial stays NONE until asked again",
         false,
         R"([{"answer": "expire", "expireSeconds": 2}])",
         false,
         {6, 16, 36, 61},
         60,
         {0},
         AdRequestStatus::NONE},
        {"an unanswered request leaves the unit requesting",
         true,
         R"(["silent"])",
         false,
         {6, 16, 36, 61},
         120,
         {0},
         AdRequestStatus::REQUESTING},
        {"no fill on a rewarded unit retries the same way",
         true,
         R"(["nofill"])",
         true,
         {6, 16, 36, 61},
         60,
         {0, 16, 52},
         AdRequestStatus::REQUESTING},
        {"an expired rewarded video is asked for again, the first gap after the last request",
         true,
         R"([{"answer": "expire", "expireSeconds": 2}, "fill"])",
         false,
         {6, 16, 36, 61},
         60,
         {0, 6},
         AdRequestStatus::FILLED},
        {"a thrown then silent rewarded request stays requesting",
         true,
         R"(["throw", "silent"])",
         false,
         {6, 16, 36, 61},
         60,
         {0, 16},
         AdRequestStatus::REQUESTING},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Rebuilt for each row, so requests, records and gap positions from the row before do not
        // count.
        TearDown();
        SetUp();
        StartWrapper(c.Gaps);
        std::string format = c.Rewarded ? "rewarded" : "interstitial";
        // For a rewarded row that loops on no fill this builds {"loop": true, "requests":
        // {"rewarded": ["nofill"]}}.
        Net::SetScript(Script(std::string(R"({"loop": )") + (c.Loop ? "true" : "false") +
                              R"(, "requests": {")" + format + R"(": )" + c.Answers + "}}"));
        std::string id = c.Rewarded ? RewId : IntId;
        float origin = Now();
        if (c.Rewarded)
            W->RequestRewardedVideo(id);
        else
            W->RequestInterstitialAd(id);
        Seconds(c.RunSeconds);

        std::vector<float> starts = StartsSince(id, origin);
        ASSERT_EQ(starts.size(), c.Starts.size());
        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i], c.Starts[i], 2 * Dt) << "request " << i;
        ASSERT_NE(Record(c.Rewarded, id), nullptr);
        EXPECT_EQ(Record(c.Rewarded, id)->requestStatus, c.Final);
        // FILLED and NONE are the ends of a request cycle. In any other outcome of the table the
        // routine must still be alive, waiting for an answer or for the next gap.
        bool settled = c.Final == AdRequestStatus::FILLED || c.Final == AdRequestStatus::NONE;
        EXPECT_EQ(Record(c.Rewarded, id)->HasRunningRoutine(), !settled);
    }
}

TEST_F(RequestStateMachine, TheFirstRequestOfAFormatGoesOutInsideTheCallAndASecondChangesNothing) {
    StartWrapper();
    Net::SetScript(Script(R"({"requests": {"interstitial": ["silent"]}})"));
    W->RequestInterstitialAd(IntId);
    // Checked before any frame runs. The second call finds a live routine and leaves it alone, so
    // the count stays at one after 30 seconds.
    EXPECT_EQ(Net::RequestsFor(IntId).size(), 1u);
    W->RequestInterstitialAd(IntId);
    Seconds(30);
    EXPECT_EQ(Net::RequestsFor(IntId).size(), 1u);
    EXPECT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::REQUESTING);
}

TEST_F(RequestStateMachine, AFilledInterstitialEndsANewRequestAtOnce) {
    StartWrapper();
    W->RequestInterstitialAd(IntId);
    Seconds(1);
    ASSERT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::FILLED);
    // The interstitial is already loaded, so the new request ends without asking the SDK.
    W->RequestInterstitialAd(IntId);
    Seconds(10);
    EXPECT_EQ(Net::RequestsFor(IntId).size(), 1u);
    EXPECT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::FILLED);
    EXPECT_FALSE(W->InterstitialRecord(IntId)->HasRunningRoutine());
}

TEST_F(RequestStateMachine, ARewardedUnitFilledWhileTheSdkHoldsNoVideoIsRequestedAgain) {
    StartWrapper();
    W->OnRewardedVideoLoadedEvent(RewId); // the SDK said "loaded" but holds nothing
    ASSERT_EQ(W->RewardedRecord(RewId)->requestStatus, AdRequestStatus::FILLED);
    // For a rewarded unit the FILLED status is not enough: the wrapper also goes by what the SDK
    // holds, and asks again inside this call.
    W->RequestRewardedVideo(RewId);
    EXPECT_EQ(Net::RequestsFor(RewId).size(), 1u);
    EXPECT_EQ(W->RewardedRecord(RewId)->requestStatus, AdRequestStatus::REQUESTING);
    Seconds(1);
    EXPECT_EQ(W->RewardedRecord(RewId)->requestStatus, AdRequestStatus::FILLED);
}

TEST_F(RequestStateMachine, TheErrorTextDecidesBetweenNoFillAndError) {
    struct Row {
        const char* Text;
        AdRequestStatus Status;
    };
    // Matching ignores case and any text around the phrase, but the phrase has to be whole: "no
    // ads" alone is an error, like an empty text.
    const Row rows[] = {
        {"No ads found", AdRequestStatus::NO_FILL},
        {"NO ADS FOR AD UNIT int-unit", AdRequestStatus::NO_FILL},
        {"server: No Ads Found.", AdRequestStatus::NO_FILL},
        {"", AdRequestStatus::ERROR},
        {"timeout", AdRequestStatus::ERROR},
        {"no ads", AdRequestStatus::ERROR},
    };
    StartWrapper();
    Net::SetScript(Script(R"({"requests": {"interstitial": ["silent"]}})"));
    // The silent answer leaves the request open, so the failure handler called by hand below is
    // the only source of results.
    W->RequestInterstitialAd(IntId);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        Services->Events.clear();
        W->OnInterstitialFailedEvent(IntId, row.Text);
        EXPECT_EQ(W->InterstitialRecord(IntId)->requestStatus, row.Status);
        EXPECT_EQ(W->InterstitialRecord(IntId)->fillData, nullptr);
        ASSERT_EQ(Services->Events.size(), 1u);
        const auto& sent = Services->Events[0];
        EXPECT_EQ(sent.Name, row.Status == AdRequestStatus::NO_FILL ? "AD_INT_REQ_NO_FILL_Mopub"
                                                                    : "AD_INT_REQ_ERROR_Mopub");
        EXPECT_FALSE(sent.Tracing);
        EXPECT_FALSE(sent.Funnel);
    }
}

TEST_F(RequestStateMachine, ALoadSendsItsFilledEventAndKeepsTheResponseTime) {
    StartWrapper();
    W->RequestInterstitialAd(IntId);
    Seconds(1);
    ASSERT_EQ(Services->Named("AD_INT_REQ_FILLED_Mopub").size(), 1u);
    auto fill = W->GetInterstitialFillData(IntId);
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->responseTime, 0.5f, 2 * Dt);
    EXPECT_NEAR(fill->networkResponseTime, 0.5f, 1e-4);
}

TEST_F(RequestStateMachine, OfflineTheRoutinePollsEverySecondAndAsksOnceReachable) {
    StartWrapper();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    W->RequestInterstitialAd(IntId);
    Seconds(10);
    EXPECT_TRUE(Net::RequestsFor(IntId).empty());
    EXPECT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::REQUESTING);
    float back = Now();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(2);
    ASSERT_EQ(Net::RequestsFor(IntId).size(), 1u);
    // The return can fall just after a poll, so the request may come a full second later, plus two
    // clock steps.
    EXPECT_LE(Net::RequestsFor(IntId)[0].UnscaledTime - back, 1.0f + 2 * Dt);
}

TEST_F(RequestStateMachine, ADisabledWrapperOrAnUnknownUnitRequestsNothing) {
    StartWrapper();
    W->RequestInterstitialAd("no-such-unit");
    // Comes after the unknown id, so that one is refused by a wrapper that is still on, and the
    // two known units by the switch alone.
    W->SetStatus(false);
    W->RequestInterstitialAd(IntId);
    W->RequestRewardedVideo(RewId);
    EXPECT_FALSE(W->HasRewardedVideo(RewId));
    Seconds(5);
    EXPECT_TRUE(Net::Requests().empty());
}

TEST_F(RequestStateMachine, RestartingAnotherRewardedUnitNeverOrphansARunningRoutine) {
    StartWrapper();
    W->SetupRewardedVideo({"rew-b"});
    Net::SetScript(
        Script(R"({"requests": {"rew-b": ["fill"], "rew-unit": [{"answer": "fill", "seconds": 3}]}})"));
    W->RequestRewardedVideo("rew-b");
    Seconds(1);
    ASSERT_EQ(W->RewardedRecord("rew-b")->requestStatus, AdRequestStatus::FILLED);

    W->RequestRewardedVideo(RewId); // waits the first gap after rew-b's request, then is slow to answer
    Seconds(6);
    // The state the rew-b request must leave alone: RewId is unanswered, as its fill takes three
    // seconds, and its routine is live.
    ASSERT_EQ(W->RewardedRecord(RewId)->requestStatus, AdRequestStatus::REQUESTING);
    ASSERT_TRUE(W->RewardedRecord(RewId)->HasRunningRoutine());

    // rew-b loses its ad with no routine of its own and is asked for again.
    W->OnRewardedVideoFailedEvent("rew-b", "No ads found");
    W->RequestRewardedVideo("rew-b");
    // Each record keeps its own routine. If the format shared one, starting rew-b could cut off
    // RewId and leave it REQUESTING.
    EXPECT_TRUE(W->RewardedRecord(RewId)->HasRunningRoutine());
    EXPECT_TRUE(W->RewardedRecord("rew-b")->HasRunningRoutine());

    Seconds(10);
    EXPECT_EQ(W->RewardedRecord(RewId)->requestStatus, AdRequestStatus::FILLED);
    EXPECT_EQ(W->RewardedRecord("rew-b")->requestStatus, AdRequestStatus::FILLED);
}

TEST_F(RequestStateMachine, AUnitWhoseRoutineDiedIsRequestedAfresh) {
    StartWrapper();
    Net::SetScript(Script(R"({"requests": {"interstitial": ["silent", "fill"]}})"));
    W->RequestInterstitialAd(IntId);
    ASSERT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::REQUESTING);
    engine::Routines::StopAll(); // the runner lost its routines; the record still says REQUESTING
    Frame();
    // A REQUESTING status blocks a second request only while a routine runs; with none alive the
    // unit is asked for again.
    W->RequestInterstitialAd(IntId);
    Seconds(20);
    EXPECT_EQ(Net::RequestsFor(IntId).size(), 2u);
    EXPECT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::FILLED);
}

TEST_F(RequestStateMachine, RestartReturnsEveryRecordToNoneAndStopsItsRoutine) {
    StartWrapper();
    Net::SetScript(
        Script(R"({"loop": true, "requests": {"interstitial": ["nofill"], "rewarded": ["nofill"]}})"));
    W->RequestInterstitialAd(IntId);
    W->RequestRewardedVideo(RewId);
    Seconds(2);
    W->Restart();
    EXPECT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::NONE);
    EXPECT_EQ(W->RewardedRecord(RewId)->requestStatus, AdRequestStatus::NONE);
    size_t before = Net::Requests().size();
    // Longer than the gaps in the table above, so a retry left alive would raise the count.
    Seconds(120);
    EXPECT_EQ(Net::Requests().size(), before);
    // Set-up after a restart adds only new units; the records stay.
    W->SetupInterstitial({IntId, "int-2"});
    EXPECT_NE(W->InterstitialRecord("int-2"), nullptr);
}

TEST_F(RequestStateMachine, DisablingInterstitialsEmptiesTheirRecordsAndEnablingBringsThemBack) {
    StartWrapper();
    W->DisableInterstitialAd();
    EXPECT_FALSE(W->IsInterstitialEnabled());
    // Disabling drops the records themselves, so the lookup gives null and enabling needs the ids
    // again.
    EXPECT_EQ(W->InterstitialRecord(IntId), nullptr);
    W->EnableInterstitialAd({IntId});
    EXPECT_TRUE(W->IsInterstitialEnabled());
    EXPECT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::NONE);
}

TEST_F(RequestStateMachine, AnEmptyGapListIsRefusedAndTheCurrentOneKept) {
    StartWrapper({6, 16});
    engine::LogCapture log;
    // The log capture has to exist before this call. Unlike the development twin, which reads an
    // empty list as one gap of 0, this wrapper keeps {6, 16}.
    W->SetInterstitialParameters({});
    EXPECT_EQ(W->InterstitialRequestIntervals(), (std::vector<int>{6, 16}));
    EXPECT_TRUE(log.Contains("MopubAdManager - an empty interstitial request gap list was ignored"));
}

} // namespace
} // namespace heist::testing
