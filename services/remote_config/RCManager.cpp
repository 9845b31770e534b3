/*
 * Gives typed access to remote values and runs the start-up race between the fetch and a time
 * limit. Initialize first settles the advertising id, by answer or timeout, and then
 * ContinueInitialize subscribes and fetches; OnFetchResult applies a success, retries a failure,
 * or ends with FetchingCompleted(false). The boot guard and DeadlineRoutine can end the wait
 * earlier by applying the values at hand, and _delayed then makes OnFetchResult drop a late
 * answer. FetchingCompleted signals the end of the wait, and a tracker attached to it keeps the
 * completion flags the routines check.
 */
#include "services/remote_config/RCManager.h"

#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "services/Quillgate.h"
#include "services/QuillgateLogger.h"
#include "services/SdkNeighbours.h"
#include "services/remote_config/FirebaseRCManager.h"
#include "services/remote_config/RCClientSetup.h"
#include "services/stubs/NotificationManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace ABTRConfig {
namespace {

using Tesselark::Quillgate::Quillgate;
using Tesselark::Quillgate::QuillgateLogger;
using Tesselark::Quillgate::Production::FirebaseRCManager;
using Tesselark::Quillgate::Production::NotificationManager;

constexpr std::string_view NoAdvertisingId = "00000000-0000-0000-0000-000000000000";

engine::Routine OneFrame() {
    co_await engine::Wait::NextFrame();
}

// The functions are taken by value so that the coroutine owns them; the caller's copies may be
// gone when it resumes.
engine::Routine WhenThen(std::function<bool()> condition, std::function<void()> action) {
    co_await engine::Wait::Until(std::move(condition));
    if (action) action();
}

engine::Routine AdvertisingIdTimeout(double seconds, std::shared_ptr<bool> done,
                                     std::function<void(std::string)> finish) {
    co_await engine::Wait::RealSeconds(seconds);
    // The flag is shared with finish, so an id that came first makes this timeout end silently.
    if (*done) co_return;
    QuillgateLogger::Log("RCManager", "the advertising id did not come in time; going on without it");
    finish(std::string());
}

} // namespace

// ---- getters ----

std::string RCManager::GetStringSetting(std::string_view key, std::string_view defaultValue) {
    return FirebaseRCManager::GetStringValue(key, defaultValue);
}

bool RCManager::GetBoolSetting(std::string_view key, bool defaultValue) {
    return FirebaseRCManager::GetBooleanValue(key, defaultValue);
}

int RCManager::GetIntSetting(std::string_view key, int defaultValue) {
    int64_t v = FirebaseRCManager::GetLongValue(key, defaultValue);
    // Checked before narrowing: 3000000000 is above 2147483647, so it is reported and the default
    // returned instead of a wrapped number. The default itself fits, so only a present value can
    // fail here.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        FirebaseRCManager::ReportUnusable(key, "32-bit whole number");
        return defaultValue;
    }
    return int(v);
}

float RCManager::GetFloatSetting(std::string_view key, float defaultValue) {
    double v = FirebaseRCManager::GetDoubleValue(key, defaultValue);
    // A double such as 1e39 is beyond the largest float, about 3.4e38, and converting it would be
    // undefined.
    if (std::fabs(v) > double(FLT_MAX)) {
        FirebaseRCManager::ReportUnusable(key, "single-precision number");
        return defaultValue;
    }
    return float(v);
}

int64_t RCManager::GetLongSetting(std::string_view key, int64_t defaultValue) {
    return FirebaseRCManager::GetLongValue(key, defaultValue);
}

double RCManager::GetDoubleSetting(std::string_view key, double defaultValue) {
    return FirebaseRCManager::GetDoubleValue(key, defaultValue);
}

bool RCManager::IsFirstSession() {
    // The answer is kept for the process, with -1 meaning not asked yet. Without that, a second
    // call would find the key just written and answer false within the same first session.
    if (_firstSession < 0) {
        bool first = !engine::Store::HasKey(FirstSessionFlagKey);
        if (first) engine::Store::SetInt(FirstSessionFlagKey, 1);
        _firstSession = first ? 1 : 0;
    }
    return _firstSession == 1;
}

std::string RCManager::ResponseSegment(float seconds) {
    // Written as a negated test so that NaN also gives "0", like zero and negative times.
    if (!(seconds > 0)) return "0";
    // Past "~" the character would leave printable text.
    double quarters = std::min(std::floor(double(seconds) * 4.0), double('~' - '1'));
    // Each quarter second moves one character on: 0.1 s gives '1', 1.3 s gives '6', and from 19.25
    // s on it stays '~'. The cap comes before the int cast, so a huge time cannot overflow it.
    return std::string(1, char('1' + int(quarters)));
}

// ---- start-up ----

void RCManager::EnsureFetchingCompletedTracked() {
    if (_fetchingCompletedTracker.IsValid()) return;
    // FetchConfigs clears _isFetchingCompleted for each new request, while _everCompleted stays
    // set until ResetStaticState. The guard needs the lasting one.
    _fetchingCompletedTracker = FetchingCompleted.Attach([](bool) {
        _isFetchingCompleted = true;
        _everCompleted = true;
    });
}

void RCManager::ArmStartupGuard() {
    EnsureFetchingCompletedTracked();
    StartRoutine(StartupGuardRoutine());
}

// The boot waits for the configuration a bounded time whatever the services
// before the fetch do: when the fetch has not started by the deadline, give
// up then; when it has, its own deadline normally ends the wait, but a late
// start (an advertising id that answered just in time) is cut off a grace
// period after the boot's deadline.
engine::Routine RCManager::StartupGuardRoutine() {
    co_await engine::Wait::RealSeconds(_acceptableDelayTimeForFetchingConfig);
    if (_everCompleted || _gaveUp) co_return;
    // DeadlineRoutine starts this clock once notifications are initialized, so a request already
    // sent still counts as not started until then.
    if (!_deadlineClockStarted) {
        GiveUpAtStartup(false);
        co_return;
    }
    co_await engine::Wait::RealSeconds(StartupGraceSeconds);
    if (_everCompleted || _gaveUp) co_return;
    GiveUpAtStartup(true);
}

void RCManager::GiveUpAtStartup(bool fetchStarted) {
    _gaveUp = true;
    if (fetchStarted)
        QuillgateLogger::LogErrorFormat(
            "remote configuration gave no answer within {0} s of boot; applying the cached or default values",
            {_acceptableDelayTimeForFetchingConfig + StartupGraceSeconds});
    else
        QuillgateLogger::LogErrorFormat(
            "remote configuration did not start within {0} s; applying the cached or default values",
            {_acceptableDelayTimeForFetchingConfig});
    // The guard can fire before Initialize has supplied a setup, and ApplySettings does nothing
    // without one.
    if (!_clientSetup) _clientSetup = std::make_shared<RCClientSetup>();
    EnsureFetchingCompletedTracked();
    // Set before the apply, since the report it sends reads these ids.
    if (!_initializeCalled) _inCacheConfigId = _usingConfigId = FirebaseRCManager::ConfigID();
    _delayed = true;
    // Values are applied before the event is raised, so its handlers run with the settings in
    // place.
    ApplySettings(false);
    FetchingCompleted.Raise(false);
}

void RCManager::Initialize(std::shared_ptr<RCClientSetup> clientSetup) {
    engine::Ref<RCManager> self(this);
    // The handler checks the reference, so a signal that comes after this object is gone does
    // nothing.
    _notificationSubscription = NotificationManager::SubscribeInitialized([self] {
        if (RCManager* m = self.Get()) m->_notificationsInitialized = true;
    });
    _clientSetup = clientSetup ? std::move(clientSetup) : std::make_shared<RCClientSetup>();
    EnsureFetchingCompletedTracked();
    // After a give-up the ids were reported already; they stay what was applied.
    if (!_gaveUp) _inCacheConfigId = _usingConfigId = FirebaseRCManager::ConfigID();
    _initializeCalled = true;
    // The callback may run inside this call if the id is answered at once, so the setup, ids and
    // flag above must be ready first.
    RefreshTrackingAttributes([self] {
        if (RCManager* m = self.Get(); m && !m->IsDestroying()) m->ContinueInitialize();
    });
}

void RCManager::ContinueInitialize() {
    if (_gaveUp) {
        // Too late to apply in this process, but the values still land for the next one.
        SubscribeResultHandler();
        _configRequestTime = engine::Clock::UtcNow();
        FetchConfigs();
        return;
    }
    // Passing true skips the report and leaves _isAppStartFetch set, so the fetched values can
    // still reach the game's settings later.
    if (_setDefaultOrCachedOnStartAlways) ApplySettings(true);
    _responseTimeSubscription = FirebaseRCManager::FetchCompleted.Attach(this, &RCManager::OnResponseTime);
    SubscribeResultHandler();
    StartRoutine(DeadlineRoutine());
    _configRequestTime = engine::Clock::UtcNow();
    FetchConfigs();
}

engine::Routine RCManager::DeadlineRoutine() {
    co_await engine::Wait::Until([this] { return _notificationsInitialized; });
    _delayTrackingStartTime = engine::Time::UnscaledTime();
    _deadlineClockStarted = true;
    _delayed = false;
    // A failed try that will be repeated does not raise FetchingCompleted, so all retries share
    // this one deadline.
    co_await engine::Wait::RealSeconds(_acceptableDelayTimeForFetchingConfig);
    if (_isFetchingCompleted) co_return;
    _delayed = true;
    QuillgateLogger::LogFormat("RCManager", "no answer within {0} s; using the cached or default values",
                               {_acceptableDelayTimeForFetchingConfig});
    ApplySettings(false);
    FetchingCompleted.Raise(false);
}

void RCManager::ApplySettings(bool isStartUpApply) {
    if (!_clientSetup) return;
    _clientSetup->ApplyConfiguration(isStartUpApply, !_isAppStartFetch);
    // After the first apply that is not a start-up one, later applies count as resume applies and
    // touch the ad settings alone.
    if (!isStartUpApply) _isAppStartFetch = false;
}

void RCManager::FetchConfigs() {
    // Cleared before the request, so an answer that arrives during the call is not overwritten.
    _isFetchingCompleted = false;
    FirebaseRCManager::FetchConfigAsync();
}

void RCManager::SubscribeResultHandler() {
    // Detaching first keeps a single handler when this is called again; two would handle each
    // result twice.
    FirebaseRCManager::FetchCompleted.Detach(_resultSubscription);
    _resultSubscription = FirebaseRCManager::FetchCompleted.Attach(this, &RCManager::OnFetchResult);
}

void RCManager::UnsubscribeResultHandler() {
    FirebaseRCManager::FetchCompleted.Detach(_resultSubscription);
    _resultSubscription = {};
}

void RCManager::OnFetchResult(bool success) {
    if (success) {
        WaitUntilUseConfigAndDo([this] {
            // The cached values are already in use and completion was signalled, so a late result
            // is neither applied nor announced.
            if (_delayed) return;
            // The order matters: the id is read from the refreshed snapshot, and the report inside
            // ApplySettings sends that id.
            FirebaseRCManager::UpdateCurrentConfig();
            _usingConfigId = FirebaseRCManager::GetStringValue("ConfigID", "FAILED");
            QuillgateLogger::LogFormat("RCManager", "applied fetched configuration {0}", {_usingConfigId});
            ApplySettings(false);
            FetchingCompleted.Raise(true);
        });
        UnsubscribeResultHandler();
        return;
    }
    // Counts retries, not fetches: with a limit of 2 and a count starting at 0, the third failure
    // ends it and the log says 3.
    if (_tryCount < _tryFetchingAgainOnFailCount) {
        ++_tryCount;
        FetchConfigs();
        return;
    }
    QuillgateLogger::LogFormat("RCManager", "fetch failed {0} times; keeping the values applied so far",
                               {_tryCount + 1});
    FetchingCompleted.Raise(false);
    UnsubscribeResultHandler();
}

void RCManager::OnResponseTime(bool success) {
    // A failure keeps the handler attached, so the time sent covers the retries up to the first
    // success.
    if (!success) return;
    FirebaseRCManager::FetchCompleted.Detach(_responseTimeSubscription);
    _responseTimeSubscription = {};
    // Without a started clock there is no start time to measure from, so nothing is sent.
    if (!_deadlineClockStarted) return;
    float t = engine::Time::UnscaledTime() - _delayTrackingStartTime;
    heist::sdk::AnalyticsParameters parameters;
    parameters.Set("rsp_time", heist::sdk::AnalyticsValue(std::in_place_type<float>, t));
    parameters.Set("segment_0_25", ResponseSegment(t));
    Quillgate::Neighbours().SendAnalyticsEvent("RC_ResponseTime", parameters);
}

// ---- in play ----

void RCManager::InGameFetch() {
    engine::Ref<RCManager> self(this);
    // No deadline is started here; the outcome comes through OnFetchResult alone.
    RefreshTrackingAttributes([self] {
        RCManager* m = self.Get();
        if (!m || m->IsDestroying()) return;
        m->SubscribeResultHandler();
        m->_configRequestTime = engine::Clock::UtcNow();
        m->FetchConfigs();
    });
}

void RCManager::RefreshTrackingAttributes(std::function<void()> then) {
    auto done = std::make_shared<bool>(false);
    // The timeout and the id request each get a copy of finish, and the shared flag lets only the
    // first call through.
    std::function<void(std::string)> finish = [done, then = std::move(then)](std::string id) {
        if (*done) return;
        *done = true;
        auto& neighbours = Quillgate::Neighbours();
        neighbours.SetQG_CGI(!id.empty() && id != NoAdvertisingId);
        Quillgate* main = Quillgate::Instance();
        neighbours.SetQG_BuildNumber(main ? main->EditorRetrievedDataAsset().BuildNumber : -1);
        neighbours.UpdateUserTrackingStatus();
        // Runs last, so a fetch started from it goes out after the tracking attributes are set.
        then();
    };
    // The id may never come: the wait is bounded by the deadline.
    StartRoutine(AdvertisingIdTimeout(_acceptableDelayTimeForFetchingConfig, done, finish));
    Quillgate::Neighbours().RequestAdvertisingId(finish);
}

// ---- helpers ----

engine::RoutineHandle RCManager::WaitUntilUseConfigAndDo(std::function<void()> action) {
    // The action runs before this returns; the one-frame routine only supplies the handle.
    // OnFetchResult therefore unsubscribes after the apply is done.
    if (action) action();
    return StartRoutine(OneFrame());
}

void RCManager::DoAfterCondition(std::function<bool()> condition, std::function<void()> action) {
    if (!condition) return;
    // A condition that already holds runs the action within this call, without starting a routine.
    if (condition()) {
        if (action) action();
        return;
    }
    StartRoutine(WhenThen(std::move(condition), std::move(action)));
}

void RCManager::OnDestroy() {
    NotificationManager::UnsubscribeInitialized(_notificationSubscription);
}

void RCManager::ResetStaticState() {
    FetchingCompleted.Clear();
    _inCacheConfigId.clear();
    _usingConfigId.clear();
    _isFetchingCompleted = false;
    _everCompleted = false;
    // Clear has dropped the tracker's handler, so its handle is emptied too; otherwise
    // EnsureFetchingCompletedTracked would take it as attached and the flags would stop updating.
    _fetchingCompletedTracker = {};
    _firstSession = -1;
}

} // namespace ABTRConfig
