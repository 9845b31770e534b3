/*
 * Gives each services test a fresh SDK whose outward calls are recorded instead of carried out.
 * The fixture installs recorders for the neighbours, the ad layer and the game settings; the first
 * two write to one shared trace, so calls across both seams can be checked as a single sequence.
 * Fields on the recorders either hold the answers a test wants the SDK to receive or keep what the
 * SDK passed in. Tests move time themselves in frames, and waiting for HTTP or file answers uses
 * frames of zero length. NextRun replaces the recorders but keeps the disk, which lets a test
 * check what survives a restart.
 */
#pragma once
// Shared set-up for the services SDK tests: a clean engine on the stepped
// clock, an in-memory store, the SDK's static state as a fresh process has
// it, and recording stand-ins for the seams the SDK talks through.
#include "engine/app/Application.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/net/File.h"
#include "engine/net/Http.h"
#include "engine/routines/Routines.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "engine/sync/MainThreadQueue.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "services/AdLayerSeam.h"
#include "services/Quillgate.h"
#include "services/SdkNeighbours.h"
#include "services/ServicesState.h"
#include "services/remote_config/GameSettingsSeam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace servicestest {

// Every seam call, in order, as "Name" or "Name(detail)".
using Trace = std::vector<std::string>;

// Sent events are kept apart from the trace, so their position relative to the traced calls is not
// recorded.
struct SentEvent {
    std::string Name;
    heist::sdk::AnalyticsParameters Parameters;
};

// Only the overrides that go through Note reach the trace. Sent events, the SetQG values and the
// saved consent flag are stored in fields, so they never appear in an exact comparison of the
// trace.
class RecordingNeighbours : public Tesselark::Quillgate::SdkNeighbours {
public:
    explicit RecordingNeighbours(std::shared_ptr<Trace> trace) : Calls(std::move(trace)) {}

    // Shared with the ad recorder and with whatever else a test hands it to, which is what gives
    // calls from different objects one common order.
    std::shared_ptr<Trace> Calls;
    // Run before each call is recorded (order probes).
    std::function<void()> BeforeEachCall;
    std::vector<SentEvent> Events;
    // Name holds the attribution token here, not an event name.
    std::vector<SentEvent> AttributionEvents;
    // Advertising id answer: nullopt never answers (the answer is kept in HeldAdvertisingId).
    std::optional<std::string> AdvertisingId = std::string();
    // Filled only when AdvertisingId is nullopt. A test can call it later to deliver a late
    // answer, or leave it alone to play a request that never returns.
    std::function<void(std::string)> HeldAdvertisingId;
    bool CountryObtained = false;
    std::string Country = "-";
    bool SavedConsent = false;
    bool ShouldShowDialog = false;
    bool CanCollect = false;
    // Stays nullopt until the SDK sets it, so a test can tell false from never set.
    std::optional<bool> Cgi;
    std::string ConfigInCache, ConfigApplied;

    // The hook runs before the name is added, so whatever it writes to the trace stands ahead of
    // the call that triggered it. The hook must not call Note itself, or the two would recurse
    // without end.
    void Note(std::string name) {
        if (BeforeEachCall) BeforeEachCall();
        Calls->push_back(std::move(name));
    }
    // Returns copies in the order of sending, and an empty list when no event has that name.
    std::vector<SentEvent> EventsNamed(const std::string& name) const {
        std::vector<SentEvent> out;
        for (auto& e : Events)
            if (e.Name == name) out.push_back(e);
        return out;
    }

    void InitializeGameProgressTracing() override { Note("InitializeGameProgressTracing"); }
    void InitializeAnalytics() override { Note("InitializeAnalytics"); }
    void EnableAnalytics() override { Note("EnableAnalytics"); }
    void AnalyticsApplicationPause(bool paused) override {
        Note(paused ? "AnalyticsPause(true)" : "AnalyticsPause(false)");
    }
    void SetAnalyticsConsentStatus(bool c) override {
        Note(c ? "AnalyticsConsent(true)" : "AnalyticsConsent(false)");
    }
    void SendAnalyticsEvent(const std::string& name, const Parameters& parameters) override {
        Events.push_back({name, parameters});
    }
    void InitializeAppTrackingManager() override { Note("InitializeAppTrackingManager"); }
    void RegisterAppForNetworkAttribution() override { Note("RegisterAppForNetworkAttribution"); }
    // The answer is posted to the main-thread queue and not given inside the request, so the
    // caller sees it arrive later, as an asynchronous reply would. The id is copied when the
    // request is made, so changing AdvertisingId afterwards does not alter an answer already on
    // its way.
    void RequestAdvertisingId(std::function<void(std::string)> onAnswer) override {
        Note("RequestAdvertisingId");
        if (AdvertisingId)
            engine::MainThreadQueue::Post([id = *AdvertisingId, onAnswer] { onAnswer(id); });
        else
            HeldAdvertisingId = onAnswer;
    }
    void TrackConsentChange(bool c) override {
        Note(c ? "TrackConsentChange(true)" : "TrackConsentChange(false)");
    }
    std::string RemoteConfigToken() const override { return "rc-token"; }
    void SendAttributionEvent(const std::string& token, const Parameters& parameters) override {
        AttributionEvents.push_back({token, parameters});
    }
    void InitializeConversionValues() override { Note("InitializeConversionValues"); }
    void UpdateUserTrackingStatus() override { Note("UpdateUserTrackingStatus"); }
    void SetQG_CGI(bool v) override { Cgi = v; }
    void SetQG_BuildNumber(int) override {}
    void SetQG_ConfigInCache(const std::string& id) override { ConfigInCache = id; }
    void SetQG_ConfigApplied(const std::string& id) override { ConfigApplied = id; }
    void DayCountCalculation() override { Note("DayCountCalculation"); }
    // The note comes before the event, so anything the subscribers cause is traced after
    // StartSessionCounter.
    void StartSessionCounter() override {
        Note("StartSessionCounter");
        // The counter counts the start-up session at once, as the real one does.
        OnSessionCountChanged.Raise();
    }
    void SessionCounterApplicationPause(bool p) override {
        Note(p ? "SessionPause(true)" : "SessionPause(false)");
    }
    bool SavedConsentFlag() const override { return SavedConsent; }
    // Writes the field that SavedConsentFlag reads, so the pair acts as a small store. It lives in
    // the recorder, so NextRun, which builds a new recorder, brings it back to false.
    void SaveConsentFlag(bool c) override { SavedConsent = c; }
    bool ShouldShowConsentDialog() const override { return ShouldShowDialog; }
    void ShowConsentDialog() override { Note("ShowConsentDialog"); }
    bool CanCollectPersonalInformation() const override { return CanCollect; }
    void FetchCountry(engine::Component*) override { Note("FetchCountry"); }
    // The question itself is traced, since the moment of asking is part of the start-up order. The
    // override is const and Note is not, hence the cast; the fixture creates the recorder as a
    // non-const object.
    bool IsCountryObtained() const override {
        const_cast<RecordingNeighbours*>(this)->Note("IsCountryObtained");
        return CountryObtained;
    }
    std::string CountryCode() const override { return Country; }
};

// Only UseAndroidAdConfiguration and Restart run the hook and enter the trace. The other setters
// keep the last value they were given.
class RecordingAds : public Tesselark::Quillgate::AdLayerSeam {
public:
    explicit RecordingAds(std::shared_ptr<Trace> trace) : Calls(std::move(trace)) {}
    std::shared_ptr<Trace> Calls;
    std::function<void()> BeforeEachCall;
    std::vector<int> InterstitialGaps, RewardedGaps;
    std::optional<bool> MopubStatus;
    int Restarts = 0;
    // Format index -> (name, id) of the first ad unit; none for an empty list.
    std::map<int, std::pair<std::string, std::string>> FirstUnits{
        {0, {"Banner", "b-0"}}, {1, {"Interstitial", "i-0"}}, {2, {"Rewarded", "r-0"}}};

    void UseAndroidAdConfiguration() override {
        if (BeforeEachCall) BeforeEachCall();
        Calls->push_back("UseAndroidAdConfiguration");
    }
    // Replaces the id and keeps the name, so {"Banner", "b-0"} given x-1 becomes {"Banner",
    // "x-1"}. Removing a format from FirstUnits makes this return false, which plays an empty ad
    // unit list.
    bool SetFirstAdUnitId(Tesselark::Quillgate::AdUnitFormat format, const std::string& id) override {
        auto it = FirstUnits.find(int(format));
        if (it == FirstUnits.end()) return false;
        it->second.second = id;
        return true;
    }
    void SetInterstitialParameters(const std::vector<int>& gaps) override { InterstitialGaps = gaps; }
    void SetRewardedVideoParameters(const std::vector<int>& gaps) override { RewardedGaps = gaps; }
    void SetMopubStatus(bool enabled) override { MopubStatus = enabled; }
    void Restart() override {
        if (BeforeEachCall) BeforeEachCall();
        ++Restarts;
        Calls->push_back("AdsRestart");
    }
};

// The game's settings as remote configuration wrote them; -1 until written.
class RecordingGameSettings : public ABTRConfig::GameSettingsSeam {
public:
    int RateUsShowInEachXCall = -1;
    void SetRateUsShowInEachXCall(int calls) override { RateUsShowInEachXCall = calls; }
};

class ServicesTest : public ::testing::Test {
protected:
    // 1/64 is exact in binary, so adding it up over many frames brings no rounding error: 64
    // frames make exactly one second.
    static constexpr double Dt = 1.0 / 64.0;

    void SetUp() override {
        engine::Engine::Reset();
        engine::Host::InstallModules();
        engine::Application::Reset();
        // A new disk for each test, so nothing saved by one test can reach the next. NextRun
        // reuses this same object.
        _disk = std::make_shared<engine::MemoryStore>();
        engine::Store::OpenMemory(_disk);
        heist::services::ResetServicesState();
        // Comes last, after the services state has been reset, so that no reset runs over the new
        // recorders. NextRun keeps the same order.
        InstallRecorders();
    }

    void TearDown() override {
        // Pending work is stopped at its sources before the queue is cleared; the other way round,
        // a callback posted in between could stay for the next test. Many test callbacks capture
        // locals by reference, so one that ran after its test had ended would touch dead
        // variables.
        engine::Http::CancelAll();
        engine::File::CancelAll();
        engine::Routines::StopAll();
        engine::Engine::Reset();
        engine::MainThreadQueue::Clear();
        heist::services::ResetServicesState();
        ABTRConfig::GameSettingsSeam::Set(nullptr);
        engine::Application::Reset();
    }

    // Everything here is new, including the trace. After NextRun, a pointer to an earlier recorder
    // no longer sees the SDK's calls, and a hook or handler set on the old one has to be set
    // again.
    void InstallRecorders() {
        calls = std::make_shared<Trace>();
        neighbours = std::make_shared<RecordingNeighbours>(calls);
        ads = std::make_shared<RecordingAds>(calls);
        game = std::make_shared<RecordingGameSettings>();
        Tesselark::Quillgate::Quillgate::SetNeighbours(neighbours);
        Tesselark::Quillgate::Quillgate::SetAdManager(ads);
        ABTRConfig::GameSettingsSeam::Set(game);
    }

    // A new process on the same disk: everything static forgotten, the store reopened.
    void NextRun() {
        engine::Http::CancelAll();
        engine::File::CancelAll();
        engine::Routines::StopAll();
        engine::Engine::Reset();
        engine::MainThreadQueue::Clear();
        engine::Store::Shutdown();
        // Opening the same _disk is what carries saved values into the next run.
        engine::Store::OpenMemory(_disk);
        heist::services::ResetServicesState();
        InstallRecorders();
    }

    static void Frame(double dt = Dt) { engine::Engine::Step(dt); }
    // A count of zero or less runs no frame.
    static void Frames(int n, double dt = Dt) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Step(dt);
    }
    // Steps whole frames until `seconds` of clock have passed.
    static void Seconds(double seconds) { Frames(int(seconds / Dt + 0.5)); }

    // Runs frames that move no clock while a worker (HTTP, file) still owes
    // an answer, so a real answer is never outrun by the stepped deadline.
    // Returns false when the answers did not come within a generous limit.
    static bool PumpIo() {
        // The limit is measured in real time, because the engine clock does not move in this loop
        // and could never end it.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The queue is checked as well as the workers: an answer that has already arrived still
        // needs a frame to be delivered, and its handler may start a new request.
        while (engine::Http::PendingCount() > 0 || engine::File::PendingCount() > 0 ||
               !engine::MainThreadQueue::Empty()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Engine::Step(0.0);
            // Sleeps only while a worker is still busy. If just the queue has entries, the next
            // frame runs at once.
            if (engine::Http::PendingCount() > 0 || engine::File::PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames of Dt with the I/O pumped before each one, until pred holds or
    // `limitSeconds` of clock have passed.
    static bool StepUntil(const std::function<bool()>& pred, double limitSeconds = 30.0) {
        // Counts only the frames of Dt; the zero-length frames run by PumpIo do not use up the
        // limit. The default of 30 s allows 1920 frames.
        double passed = 0;
        while (!pred()) {
            if (!PumpIo()) return false;
            // Asked again because the pumped frames may have met the condition without moving the
            // clock. Testing it before the limit also gives the last frame its chance to count.
            if (pred()) return true;
            if (passed >= limitSeconds) return false;
            Frame();
            passed += Dt;
        }
        return true;
    }

    std::shared_ptr<Trace> calls;
    std::shared_ptr<RecordingNeighbours> neighbours;
    std::shared_ptr<RecordingAds> ads;
    std::shared_ptr<RecordingGameSettings> game;

private:
    std::shared_ptr<engine::MemoryStore> _disk;
};

} // namespace servicestest
