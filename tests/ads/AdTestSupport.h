/*
 * Runs the ad layer against a simulated network on a clock that tests advance frame by frame, and
 * records what the layer reports. AdLayerTest::SetUp clears static state, gives the network a
 * short fixed schedule, then installs the recorder and creates a routine runner. A test next calls
 * StartWrapper or StartManager, steps frames until the state it needs is reached, and reads the
 * recorder's public lists and counters. A derived fixture can replace the recorder once the base
 * SetUp has run.
 */
#pragma once
// The ad layer on the stepped clock: the simulated network with fast,
// known answers, a recording stand-in for the services the ad layer reports
// to, a routine runner, and builders for the wrapper and the ad manager.
#include "ads/AdLayerServices.h"
#include "ads/AdManager.h"
#include "ads/AdvancedBiddingECMPs.h"
#include "ads/MoPubAdManager.h"
#include "ads/QG_AdUtility.h"
#include "ads/QuillgateUtilityManager.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"
#include "engine/sync/MainThreadQueue.h"
#include "engine/time/Time.h"
#include "sdks/mediation/MoPub.h"
#include "sdks/mediation/MoPubManager.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "sdks/mediation/networks/AudienceNetworkAds.h"
#include "sdks/mediation/networks/IronSource.h"
#include "services/CoroutineRunner.h"
#include "services/Quillgate.h"
#include "services/remote_config/RCDefaultValues.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace heist::testing {

// What the ad layer reported, in order.
class RecordingAdServices : public Tesselark::Quillgate::AdLayerServices {
public:
    struct Sent {
        std::string Name;
        Parameters Params;
        bool Tracing = false;
        bool Funnel = false;
    };
    struct Tracked {
        std::string Token;
        TextPairs Pairs;
        bool Tracing = false;
        // Returns the first pair with the key if there are duplicates. A missing key gives a
        // marker text, so that a failed comparison shows it apart from an empty value.
        std::string Get(const std::string& key) const {
            for (auto& [k, v] : Pairs)
                if (k == key) return v;
            return "<absent>";
        }
        // A key with an empty value still counts as present.
        bool Has(const std::string& key) const { return Get(key) != "<absent>"; }
    };

    std::vector<Sent> Events;        // through the analytics facade
    std::vector<Sent> ManagerEvents; // straight to the analytics manager
    std::vector<Tracked> Attribution;
    int CountBanner = 0, CountInt = 0, CountRv = 0;
    int UndisclosedBanner = 0, UndisclosedInt = 0, UndisclosedRv = 0;
    // One entry per booking instead of a sum, so a test can check both how often revenue was
    // booked and each amount.
    std::vector<double> LtvBanner, LtvInt, LtvRv;
    std::vector<double> Milestones;
    int RewardedGoals = 0, InterstitialGoals = 0, LevelIndexUpdates = 0;
    // The answer given by QG_GDPR_CONSENT; a test sets it to false to play a user without consent.
    bool Consent = true;

    void SendEventWithParameters(std::string_view eventName, Parameters& parameters, bool tracing,
                                 bool funnel) override {
        Events.push_back({std::string(eventName), parameters, tracing, funnel});
    }
    void SendEvent(std::string_view eventName, bool tracing, bool funnel) override {
        Events.push_back({std::string(eventName), {}, tracing, funnel});
    }
    // This call carries no tracing or funnel flag, so both are stored as false. The events are
    // kept apart from Events, so Named does not find them.
    void SendAnalyticManagerEvent(std::string_view eventName, const Parameters& parameters) override {
        ManagerEvents.push_back({std::string(eventName), parameters, false, false});
    }
    void UpdateLastLevelIndex() override { ++LevelIndexUpdates; }
    void TrackEvent(const std::string& token, const TextPairs& pairs, bool tracing) override {
        Attribution.push_back({token, pairs, tracing});
    }
    // Fixed tokens, different for each format and for opportunity and show, so that Tokens can
    // tell the four apart.
    std::string GetInterstitialOpportunityEventId() override { return "ad_int_opp"; }
    std::string GetRewardedOpportunityEventId() override { return "ad_rew_opp"; }
    std::string GetInterstitialEventId() override { return "ad_int_show"; }
    std::string GetRewardedEventId() override { return "ad_rew_show"; }
    bool IsInFirstDay() override { return false; }
    int CurrentConversionValue() override { return 0; }
    // std::to_string prints six decimals, so a total of 0.0072 reads "0.007200".
    std::string QG_estLTV_ALL() override { return std::to_string(QG_estLTV_ALL_DOUBLE()); }
    void SetRewardedAdCount() override { ++RewardedGoals; }
    void SetInterstitialAdCount() override { ++InterstitialGoals; }
    // The counters add the amount passed, not the number of calls: one call with 2 counts the same
    // as two calls with 1.
    void Increase_QG_count_Banner(int n) override { CountBanner += n; }
    void Increase_QG_count_INT(int n) override { CountInt += n; }
    void Increase_QG_count_RV(int n) override { CountRv += n; }
    void Increase_QG_undisclosed_Banner(int n) override { UndisclosedBanner += n; }
    void Increase_QG_undisclosed_INT(int n) override { UndisclosedInt += n; }
    void Increase_QG_undisclosed_RV(int n) override { UndisclosedRv += n; }
    void Increase_QG_estLTV_Banner(double v) override { LtvBanner.push_back(v); }
    void Increase_QG_estLTV_INT(double v) override { LtvInt.push_back(v); }
    void Increase_QG_estLTV_RV(double v) override { LtvRv.push_back(v); }
    // Summed afresh from the three lists on each call, so it includes a booking at once: 0.0072
    // and 0.015 give 0.0222.
    double QG_estLTV_ALL_DOUBLE() override {
        double total = 0;
        for (auto* list : {&LtvBanner, &LtvInt, &LtvRv})
            for (double v : *list)
                total += v;
        return total;
    }
    void SendEstLTVUpdatedEvents(double total) override { Milestones.push_back(total); }
    bool QG_GDPR_CONSENT() override { return Consent; }

    // Gives copies in the order they were sent; an empty result means that no such event went
    // through the facade.
    std::vector<Sent> Named(const std::string& name) const {
        std::vector<Sent> out;
        for (const Sent& s : Events)
            if (s.Name == name) out.push_back(s);
        return out;
    }
    std::vector<Tracked> Tokens(const std::string& token) const {
        std::vector<Tracked> out;
        for (const Tracked& t : Attribution)
            if (t.Token == token) out.push_back(t);
        return out;
    }
};

class AdLayerTest : public EngineTest {
protected:
    using AdResult = Tesselark::Quillgate::AdResult;
    using AdRequestStatus = Tesselark::Quillgate::AdRequestStatus;
    using Net = sdk::mediation::SimulatedNetwork;
    using Wrapper = Tesselark::Quillgate::Production::MoPubAdManager;
    using Manager = Tesselark::Quillgate::Production::AdManager;

    static constexpr const char* IntId = "int-unit";
    static constexpr const char* RewId = "rew-unit";
    static constexpr const char* BanId = "ban-unit";

    void SetUp() override {
        EngineTest::SetUp();
        engine::Routines::Install();
        // Has to run before the recorder is set below, because it sets the ad services back to
        // null.
        ResetStatics();
        Net::Install();
        // Fixed times let a test work out how far to step: a load takes half a second, and a
        // banner refreshes every 30 seconds.
        sdk::mediation::NetworkSchedule s;
        s.InitializeSeconds = 0.25f;
        s.LoadSeconds = 0.5f;
        s.RewardedSeconds = 5;
        s.InterstitialSeconds = 3;
        s.CloseSeconds = 2;
        s.BannerRefreshSeconds = 30;
        Net::SetSchedule(s);
        // The fixture keeps its own pointer, so the recorder stays readable even after other
        // services are set.
        Services = std::make_shared<RecordingAdServices>();
        Tesselark::Quillgate::AdLayerServices::Set(Services);
        auto* go = engine::GameObject::Create("AdRunner");
        Runner = go->AddComponent<Tesselark::Quillgate::CoroutineRunner>();
    }

    void TearDown() override {
        // Routines stop before the manager and the wrapper are released, so none of them can
        // resume on an object that is gone.
        engine::Routines::StopAll();
        Ads.reset();
        W.reset();
        ResetStatics();
        EngineTest::TearDown();
    }

    // Runs before and after each test, so that neither leftovers from elsewhere nor this test's
    // own state carry over.
    static void ResetStatics() {
        Tesselark::Quillgate::Quillgate::ResetStaticState();
        Net::Reset();
        Wrapper::ResetStaticState();
        BIToQGOverFirestore::AdvancedBiddingECMPs::ResetStaticState();
        ABTRConfig::RCDefaultValues::ResetStaticState();
        Tesselark::Quillgate::AdLayerServices::Set(nullptr);
        sdk::audience_network::AudienceNetworkAds::Reset();
        sdk::ironsource::IronSource::Agent().Reset();
        // The events are static, so a handler left by one test would also be called in the next,
        // possibly on a destroyed object.
        QG_AdUtility::OnRewardedAdWatched.Clear();
        QG_AdUtility::OnInterstitialAdWatched.Clear();
        // Back to connected, in case a test switched the network off.
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Work still queued by one test would otherwise run during the next.
        engine::MainThreadQueue::Clear();
    }

    // A wrapper set up for one unit of each format, enabled, with the SDK up.
    Wrapper& StartWrapper(std::vector<int> gaps = {6, 16, 36, 61}) {
        W = std::make_shared<Wrapper>();
        W->SetStatus(true);
        W->SetInterstitialParameters(gaps);
        W->SetRewardedVideoParameters(gaps);
        W->Initialize(Runner, std::string(IntId), true);
        W->SetupInterstitial({IntId});
        W->SetupRewardedVideo({RewId});
        W->SetupBanner({BanId});
        // On return the SDK is up, or the test has already been marked as failed.
        UntilSdkUp();
        return *W;
    }

    // An ad manager over a fresh wrapper, installed, configured with one unit per format.
    Manager& StartManager() {
        // This only configures and installs; it does not wait for the SDK. The test calls Restart
        // and then UntilSdkUp itself. The wrapper is also kept in W, so a test can reach it
        // beneath the manager.
        W = std::make_shared<Wrapper>();
        Ads = std::make_shared<Manager>(W);
        Ads->AndroidMoPubAdManagerConfig->InterstitialAdUnits = {{"Interstitial", IntId}};
        Ads->AndroidMoPubAdManagerConfig->RewardedAdUnits = {{"Rewarded", RewId}};
        Ads->AndroidMoPubAdManagerConfig->BannerAdUnits = {{"Banner", BanId}};
        Ads->UseAndroidAdConfiguration();
        Ads->SetRoutineRunner(Runner);
        Ads->SetMopubStatus(true);
        Ads->SetInterstitialParameters({6, 16, 36, 61});
        Ads->SetRewardedVideoParameters({6, 16, 36, 61});
        Manager::Install(Ads);
        return *Ads;
    }

    void UntilSdkUp() {
        // The limit of 600 frames turns an SDK that never comes up into a failure instead of an
        // endless loop.
        for (int i = 0; i < 600 && !sdk::mediation::MoPub::IsSdkInitialized(); ++i)
            Frame();
        // A failed ASSERT_TRUE returns from this helper only; the caller goes on unless it checks
        // for the failure.
        ASSERT_TRUE(sdk::mediation::MoPub::IsSdkInitialized());
    }

    // Frames until the condition holds (at most `seconds`); true when it did.
    template <class F> bool FramesUntil(F condition, double seconds = 120) {
        // Checks before each frame, so a condition that already holds costs no frame. A limit of
        // two Dt allows two frames and three checks, the last one after the loop for what the
        // final frame changed.
        for (double t = 0; t < seconds; t += Dt) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    static sdk::mediation::AdScript Script(std::string_view json) {
        auto parsed = sdk::mediation::AdScript::Parse(json);
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. Bad JSON fails
        // the test and yields a default script.
        EXPECT_TRUE(parsed.Ok()) << parsed.Error;
        return parsed.Script.value_or(sdk::mediation::AdScript{});
    }

    // Unscaled time, so it keeps counting when a test sets the time scale to 0.
    static float Now() { return engine::Time::UnscaledTime(); }

    std::shared_ptr<RecordingAdServices> Services;
    // Not owned: the component belongs to the AdRunner object created in SetUp.
    Tesselark::Quillgate::CoroutineRunner* Runner = nullptr;
    // Null until StartWrapper or StartManager has run; Ads is set by StartManager alone.
    std::shared_ptr<Wrapper> W;
    std::shared_ptr<Manager> Ads;
};

} // namespace heist::testing
