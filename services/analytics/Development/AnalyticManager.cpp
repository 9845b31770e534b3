/*
 * Stands in for the real analytics manager by checking arguments and logging errors, without
 * passing any event on. Each SendEvent overload here first tests isInitialized, then checks either
 * its platform list or its parameter map. Names and numeric values play no part in the checks, and
 * the maps are left unchanged.
 */
#include "services/analytics/Development/AnalyticManager.h"

#include "services/QuillgateLogger.h"

namespace Tesselark::Quillgate::Development {

namespace {
// Bool and absent values are what the services would not take.
bool IsSendable(const heist::sdk::AnalyticsValue& v) {
    // The test is on the exact type held, so a bool is not taken for an int.
    return std::holds_alternative<std::string>(v) || std::holds_alternative<int>(v) ||
           std::holds_alternative<float>(v) || std::holds_alternative<double>(v);
}
} // namespace

void AnalyticManager::SendEvent(std::string_view, const Platforms& platforms) {
    if (!isInitialized) return;
    if (platforms.empty())
        QuillgateLogger::LogError(
            "Quillgate - AnalyticManager - SendEvent (string label, params AnalyticPlatform[] "
            "platforms) - You should have at least one AnalyticPlatform");
}

void AnalyticManager::SendEvent(std::string_view, float, const Platforms& platforms) {
    if (!isInitialized) return;
    if (platforms.empty())
        QuillgateLogger::LogError(
            "Quillgate - AnalyticManager - SendEvent (string label, float value, params "
            "AnalyticPlatform[] platforms) - You should have at least one AnalyticPlatform");
}

void AnalyticManager::SendEvent(std::string_view, Parameters& parameters) {
    if (!isInitialized) return;
    // The loop does not stop at the first bad entry: a map with one int and two bools logs two
    // errors.
    for (auto& [key, value] : parameters)
        if (!IsSendable(value))
            QuillgateLogger::LogError("SendEvent - Parameter type must be string, float, double, int, long");
}

void AnalyticManager::SendEvent(std::string_view, Parameters& parameters, float) {
    if (!isInitialized) return;
    for (auto& [key, value] : parameters)
        if (!IsSendable(value))
            QuillgateLogger::LogError(
                "SendEvent with Value - Parameter type must be string, float, double, int, long : " + key);
}

} // namespace Tesselark::Quillgate::Development
