/*
 * Builds attribution events in memory and sends none of them. Both TrackEvent overloads end in
 * _last, which LastEvent() exposes, and the stored config answers the event id getters.
 */
#include "services/tracking/Development/AppTrackingManager.h"

#include "engine/log/Log.h"
#include "services/analytics/InGameAnalyticsProvider.h"

namespace Tesselark::Quillgate::Development {

void AppTrackingManager::Initialize(const AppTrackingManagerConfig& config) {
    if (isInitilized) {
        engine::Log::Info("AppTrackingManager already initialized");
        return;
    }
    _config = config;
}

void AppTrackingManager::TrackEvent(const std::string& eventName, const TextMap& callbackParams,
                                    bool withGameProgressTracing) {
    AppTrackingEvent e(eventName);
    for (auto& [key, value] : callbackParams)
        e.addCallbackParameter(key, value);
    TrackEvent(e, withGameProgressTracing);
}

// Works on a copy, as the caller's event is const and must not gain the tracing pairs. These
// follow the pairs the caller added.
void AppTrackingManager::TrackEvent(const AppTrackingEvent& trackingEvent, bool withGameProgressTracing) {
    AppTrackingEvent e = trackingEvent;
    if (withGameProgressTracing) {
        auto tracing = AnalyticBindings::InGameAnalyticsProvider::GetGameProgressTracingParameters();
        for (std::string_view key : {"LevelIndex", "LevelTag", "TriggerAction", "PrevOppLevelIndex"}) {
            const auto* v = tracing.Find(key);
            // A tracing key that is absent is skipped, not recorded as empty.
            if (!v) continue;
            if (auto* i = std::get_if<int>(v))
                e.addCallbackParameter(std::string(key), std::to_string(*i));
            else if (auto* s = std::get_if<std::string>(v))
                e.addCallbackParameter(std::string(key), *s);
        }
    }
    // Replaces the previous record, so only the latest event can be inspected.
    _last = std::move(e);
}

} // namespace Tesselark::Quillgate::Development
