/*
 * Forwards analytics calls to AnalyticsFacade with their arguments unchanged, and keeps no state
 * and makes no checks of its own. The overloads with a platform list pass it on; the others leave
 * the choice of services to the facade. Any change to gating, queueing or tracing keys therefore
 * belongs in the facade, not here.
 */
#include "services/QG_AnalyticsUtility.h"

#include "services/analytics/AnalyticsFacade.h"

using Tesselark::Quillgate::AnalyticsFacade;

QG_AnalyticsUtility::Parameters QG_AnalyticsUtility::GetGameProgressTracingParameters() {
    return AnalyticsFacade::GetGameProgressTracingParameters();
}

// The set is handed on by reference, not copied, so a caller that reuses it for a second event
// still has the tracing keys the first send wrote into it.
void QG_AnalyticsUtility::SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                                  bool withGameProgressTracing, bool isFunnelEvent) {
    AnalyticsFacade::SendEventWithParameters(eventName, parameters, withGameProgressTracing, isFunnelEvent);
}

void QG_AnalyticsUtility::SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                                  bool withGameProgressTracing, bool isFunnelEvent,
                                                  const Platforms& platforms) {
    AnalyticsFacade::SendEventWithParameters(eventName, parameters, withGameProgressTracing, isFunnelEvent,
                                             platforms);
}

void QG_AnalyticsUtility::SendEvent(std::string_view eventName, bool withGameProgressTracing,
                                    bool isFunnelEvent) {
    AnalyticsFacade::SendEvent(eventName, withGameProgressTracing, isFunnelEvent);
}

void QG_AnalyticsUtility::SendEvent(std::string_view eventName, bool withGameProgressTracing,
                                    bool isFunnelEvent, const Platforms& toPlatforms) {
    AnalyticsFacade::SendEvent(eventName, withGameProgressTracing, isFunnelEvent, toPlatforms);
}

// Takes no flags, so a caller that needs tracing keys or a funnel event has to use one of the
// sends above.
void QG_AnalyticsUtility::SendEventWithValue(std::string_view eventName, float value) {
    AnalyticsFacade::SendEventWithValue(eventName, value);
}

void QG_AnalyticsUtility::SetUserProperty(std::string_view property, std::string_view value) {
    AnalyticsFacade::SetUserProperty(property, value);
}

void QG_AnalyticsUtility::SetUserProperties(
    const std::vector<std::pair<std::string, std::string>>& properties) {
    AnalyticsFacade::SetUserProperties(properties);
}
