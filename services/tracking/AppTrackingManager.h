#pragma once
// The attribution tracker: starts the tracker SDK, turns its attribution
// (first known, then every change) into the user properties QG_Tracker,
// QG_TrackerName and QG_UID, and sends the SDK's attribution events, with the
// game-progress tracing keys as callback parameters when asked. Main thread
// only; the wait for the first attribution runs on a runner that survives
// scene loads.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "services/CoroutineRunner.h"
#include "services/tracking/IAppTrackingManager.h"

#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}
namespace heist::sdks::attribution {
struct Attribution;
}

namespace Tesselark::Quillgate::Production {

class AppTrackingManager final : public IAppTrackingManager {
public:
    static constexpr std::string_view TrackerObjectName = "Adjust";
    static constexpr std::string_view RunnerName = "AnalyticsRoutineRunner";

    AppTrackingManager() = default;
    ~AppTrackingManager() override;
    AppTrackingManager(const AppTrackingManager&) = delete;
    AppTrackingManager& operator=(const AppTrackingManager&) = delete;

    // Where the runner object goes (the SDK main object's scene object);
    // without one it is a root of its own that survives scene loads.
    void SetRunnerParent(engine::GameObject* parent) {
        _runnerParent = engine::Ref<engine::GameObject>(parent);
    }

    // Starts the tracker once; later calls change nothing.
    void Initialize(const AppTrackingManagerConfig& appTrackingManagerConfig) override;
    // The consent-change event ("ok" = "1" or "0"); nothing without a ucsId.
    void TrackUCS(bool status) override;
    void TrackEvent(const std::string& eventName, const TextMap& callbackParams,
                    bool withGameProgressTracing) override;
    void TrackEvent(const AppTrackingEvent& trackingEvent, bool withGameProgressTracing) override;
    std::string GetInterstitialEventId() const override;
    std::string GetRewardedEventId() const override;
    std::string GetInterstitialOpportunityEventId() const override;
    std::string GetRewardedOpportunityEventId() const override;

    void OnAttributionChanged(const heist::sdks::attribution::Attribution& attribution);

    // The first attribution has been received.
    bool IsInitialized() const { return isInitilized; }

private:
    engine::Routine WaitForAttribution();
    CoroutineRunner* GetRunner();

    bool isInitilized = false;
    bool _started = false;
    std::optional<AppTrackingManagerConfig> _config;
    engine::Ref<engine::GameObject>
        _runnerParent; // a handle: the parent may be destroyed before the runner is made
    engine::Ref<CoroutineRunner> _runner;
    engine::RoutineHandle _wait;
};

} // namespace Tesselark::Quillgate::Production
