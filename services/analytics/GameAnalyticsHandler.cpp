/*
 * Forwards the analytics manager's calls to the static GameAnalytics interface and keeps no state
 * of its own. Events and consent pass straight through, while the three dimension setters share
 * one helper that turns a number into the key of its band before handing it on.
 */
#include "services/analytics/GameAnalyticsHandler.h"

#include "engine/core/GameObject.h"
#include "sdks/gameanalytics/GameAnalytics.h"
#include "services/analytics/AnalyticManager.h"

namespace Tesselark::Quillgate::Production {

namespace ga = heist::sdks::gameanalytics;

namespace {
// Thresholds are copied in the dimension's own order, so the index ChooseBand returns also picks
// the key. With bands "low" at 0 and "high" at 10, the value 12 gives index 1 and sets "high".
// When no band is chosen, the setter is not called.
template <class Set> void SetDimension(int value, const IAnalyticManager::Dimension& dimension, Set set) {
    std::vector<int> thresholds;
    for (auto& [key, threshold] : dimension)
        thresholds.push_back(threshold);
    if (auto band = AnalyticManager::ChooseBand(value, thresholds)) set(dimension[*band].first);
}
} // namespace

void GameAnalyticsHandler::Initialize() {
    auto* go = engine::GameObject::Create("GameAnalytics");
    go->AddComponent<ga::GameAnalyticsBehaviour>();
    // The behaviour lives on this object, so it has to outlast the scene it was created in.
    engine::GameObject::DontDestroyOnLoad(go);
    ga::GameAnalytics::Initialize();
}

void GameAnalyticsHandler::SendEvent(std::string_view eventName) {
    ga::GameAnalytics::NewDesignEvent(eventName);
}

void GameAnalyticsHandler::SendEvent(std::string_view eventName, float value) {
    ga::GameAnalytics::NewDesignEvent(eventName, value);
}

void GameAnalyticsHandler::SetConsentStatus(bool consentStatus) {
    ga::GameAnalytics::SetEnabledEventSubmission(consentStatus);
}

void GameAnalyticsHandler::SetCustomDimension01(int value, const IAnalyticManager::Dimension& dimension) {
    SetDimension(value, dimension, [](const std::string& k) { ga::GameAnalytics::SetCustomDimension01(k); });
}
void GameAnalyticsHandler::SetCustomDimension02(int value, const IAnalyticManager::Dimension& dimension) {
    SetDimension(value, dimension, [](const std::string& k) { ga::GameAnalytics::SetCustomDimension02(k); });
}
void GameAnalyticsHandler::SetCustomDimension03(int value, const IAnalyticManager::Dimension& dimension) {
    SetDimension(value, dimension, [](const std::string& k) { ga::GameAnalytics::SetCustomDimension03(k); });
}

} // namespace Tesselark::Quillgate::Production
