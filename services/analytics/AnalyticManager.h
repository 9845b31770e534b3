#pragma once
// The one door through which analytics events and user properties leave the
// game. Nothing passes while analytics is not enabled. What arrives before the
// manager is initialised (its own start-up done and the Firebase dependency
// check reported, either outcome) waits in a bounded first-in-first-out queue
// of copies, released in arrival order in the first frame in which the
// manager finds itself initialised; a full queue refuses newer arrivals with a
// warning. Parameters whose value is absent are removed from the caller's map
// (one error line each) before anything is sent. Each event then goes to the
// game-analytics service (name only), Firebase (every parameter as text) and
// Facebook (the parameter map), in that order; user properties go to
// Firebase alone; consent goes to all three at once, gate or no gate.
//
// Main thread only. The deferred release runs on the manager's runner, a
// scene object that survives scene loads.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "services/CoroutineRunner.h"
#include "services/analytics/FacebookAnalyticsHandler.h"
#include "services/analytics/FirebaseAnalyticsHandler.h"
#include "services/analytics/GameAnalyticsHandler.h"
#include "services/analytics/IAnalyticManager.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace Tesselark::Quillgate::Production {

class AnalyticManager final : public IAnalyticManager {
public:
    static constexpr size_t MaxDeferredActions = 512;
    static constexpr std::string_view RunnerName = "AnalyticManagerCoroutineRunner";

    AnalyticManager() = default;
    ~AnalyticManager() override;
    AnalyticManager(const AnalyticManager&) = delete;
    AnalyticManager& operator=(const AnalyticManager&) = delete;

    // Where the runner object goes: the SDK main object's scene object.
    // Without one the runner is a root of its own that survives scene loads.
    void SetRunnerParent(engine::GameObject* parent) {
        _runnerParent = engine::Ref<engine::GameObject>(parent);
    }

    // Once; a second call is logged and changes nothing.
    void Initialize() override;
    bool IsInitialized() const override { return _isInitialized; }
    void EnableAnalytics() override { _isEnabled = true; }
    void DisableAnalytics() override { _isEnabled = false; }
    bool IsEnabled() const override { return _isEnabled; }
    void SetConsentStatus(bool consentStatus) override;

    void SendEvent(std::string_view eventName, const Platforms& platforms) override;
    void SendEvent(std::string_view eventName, float value, const Platforms& platforms) override;
    void SendEvent(std::string_view label, Parameters& parameters) override;
    void SendEvent(std::string_view label, Parameters& parameters, float value) override;
    // Only to the listed services, in list order; an empty list sends nothing.
    void SendEvent(std::string_view label, Parameters& parameters, const Platforms& platforms);

    void SetCustomDimension(std::string_view label, int value, const Dimension& dimension) override;
    void SetCustomDimension01(int value, const Dimension& dimension) override;
    void SetCustomDimension02(int value, const Dimension& dimension) override;
    void SetCustomDimension03(int value, const Dimension& dimension) override;
    void SetUserProperty(std::string_view propertyLabel, int value,
                         const std::vector<int>& valueList) override;
    void SetUserProperty(std::string_view propertyLabel, std::string_view value) override;
    // One Firebase user property per pair, in order.
    void SetUserProperties(const std::vector<std::pair<std::string, std::string>>& properties);
    void OnApplicationPause(bool paused) override;

    // Runs the action after `secs` seconds of scaled time on the runner.
    void DoAfterSecs(float secs, std::function<void()> action);

    // The band a value falls in, over ascending thresholds: the last one not
    // above the value (the last band for anything above the last threshold);
    // nothing below the first threshold or for an empty list.
    static std::optional<size_t> ChooseBand(int value, const std::vector<int>& thresholds);

    size_t DeferredCount() const { return _deferred.size(); }
    CoroutineRunner* Runner() const { return _runner.Get(); }

    // The three platform handlers, shared by every manager of the process.
    static GameAnalyticsHandler& GameAnalytics();
    static FirebaseAnalyticsHandler& Firebase();
    static FacebookAnalyticsHandler& Facebook();
    // A fresh process for the handlers (tests).
    static void ResetHandlers();

private:
    using Action = std::function<void()>;
    void RunOrDefer(Action action);
    void StartReleaseRoutine();
    void ReleaseDeferred();
    engine::Routine ReleaseWhenInitialized();
    void StripAbsentValues(Parameters& parameters);
    void OnFirebaseReported();

    bool _isEnabled = false;
    bool _isInitialized = false;
    bool _isfirebaseInited = false;
    bool _initializeStepsDone = false;
    bool _initializeCalled = false;
    engine::Ref<engine::GameObject>
        _runnerParent; // a handle: the parent may be destroyed before the runner is made
    engine::Ref<CoroutineRunner> _runner;
    engine::RoutineHandle _release;
    engine::Subscription _firebaseReport;
    std::deque<Action> _deferred;
    size_t _refused = 0;
};

} // namespace Tesselark::Quillgate::Production
