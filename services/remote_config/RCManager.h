#pragma once
// Remote configuration at start-up and in play. On Initialize it applies the
// cached or default values, fetches fresh ones with zero cache age and arms a
// real-time deadline (_acceptableDelayTimeForFetchingConfig). An applied
// fetch result raises FetchingCompleted(true); at the deadline the cached
// values are applied and FetchingCompleted(false) is raised, and results of
// this process are no longer applied (they stay activated for the next run);
// a failed fetch is retried up to _tryFetchingAgainOnFailCount times in the
// process, then FetchingCompleted(false). Each new session refetches
// (InGameFetch), without a deadline.
//
// Boot never hangs: ArmStartupGuard, called when remote configuration starts,
// gives up after the same deadline when the fetch has not started by then
// (the dependency check failed or never answered, the advertising id never
// came): it applies the cached or default values and raises
// FetchingCompleted(false). The advertising-id wait is bounded by the
// deadline too.
//
// Typed getters read the wrapper's snapshot and give the default for an
// absent key, or for a value that does not read as the type or does not fit
// it (logged once per key).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ABTRConfig {

class RCClientSetup;

class RCManager : public engine::Component {
public:
    static constexpr std::string_view FirstSessionFlagKey = "_QG_RC__FIRST_SESSION_FLAG__";

    // Authored settings.
    int _tryFetchingAgainOnFailCount = 5;
    float _acceptableDelayTimeForFetchingConfig = 2.0f;
    // After the boot deadline, how long a fetch that started late may still answer.
    static constexpr float StartupGraceSeconds = 0.3f;
    bool _setDefaultOrCachedOnStartAlways = true;

    void Initialize(std::shared_ptr<RCClientSetup> clientSetup);
    void InGameFetch();
    void ArmStartupGuard();

    static std::string GetStringSetting(std::string_view key, std::string_view defaultValue);
    static bool GetBoolSetting(std::string_view key, bool defaultValue);
    static int GetIntSetting(std::string_view key, int defaultValue);
    static float GetFloatSetting(std::string_view key, float defaultValue);
    static int64_t GetLongSetting(std::string_view key, int64_t defaultValue);
    static double GetDoubleSetting(std::string_view key, double defaultValue);

    static inline engine::Event<bool> FetchingCompleted;
    static const std::string& InCacheConfigId() { return _inCacheConfigId; }
    static const std::string& UsingConfigId() { return _usingConfigId; }
    static bool IsFetchingCompleted() { return _isFetchingCompleted; }
    static bool IsFirstSession();

    // Runs the action now; the routine ends one frame later.
    engine::RoutineHandle WaitUntilUseConfigAndDo(std::function<void()> action);
    void DoAfterCondition(std::function<bool()> condition, std::function<void()> action);

    // The "segment_0_25" text of a response time: "0" for none, then one
    // character per quarter second from "1", capped at "~".
    static std::string ResponseSegment(float seconds);

    // Introspection for tools and tests.
    int TryCount() const { return _tryCount; }
    bool IsDelayed() const { return _delayed; }
    bool GaveUpAtStartup() const { return _gaveUp; }
    engine::Clock::TimePoint ConfigRequestTime() const { return _configRequestTime; }

    void OnDestroy() override;

    static void ResetStaticState();

private:
    void EnsureFetchingCompletedTracked();
    void ApplySettings(bool isStartUpApply);
    void FetchConfigs();
    void ContinueInitialize();
    void RefreshTrackingAttributes(std::function<void()> then);
    void SubscribeResultHandler();
    void UnsubscribeResultHandler();
    void OnFetchResult(bool success);
    void OnResponseTime(bool success);
    void GiveUpAtStartup(bool fetchStarted);
    engine::Routine DeadlineRoutine();
    engine::Routine StartupGuardRoutine();

    std::shared_ptr<RCClientSetup> _clientSetup;
    int _tryCount = 0;
    bool _delayed = false;
    bool _isAppStartFetch = true;
    bool _deadlineClockStarted = false;
    bool _gaveUp = false;
    bool _initializeCalled = false;
    float _delayTrackingStartTime = 0;
    engine::Clock::TimePoint _configRequestTime{};
    bool _notificationsInitialized = false;
    engine::Subscription _notificationSubscription;
    engine::Subscription _resultSubscription;
    engine::Subscription _responseTimeSubscription;

    static inline std::string _inCacheConfigId;
    static inline std::string _usingConfigId;
    static inline bool _isFetchingCompleted = false;
    static inline bool _everCompleted = false; // FetchingCompleted raised at least once in the process
    static inline engine::Subscription _fetchingCompletedTracker;
    static inline int _firstSession = -1; // -1 not asked yet, 0 no, 1 yes
};

} // namespace ABTRConfig
