#pragma once
// Ad goals and token events for the SDK. Each shown ad counts (interstitials
// and rewarded videos on one saved count) and earns points; each goal is sent
// once per install, in order, when the saved points first reach its
// threshold. The thresholds come from the authored config at first use:
// unsorted ones are sorted and more than there are goals are dropped, each
// with one error line. Main thread only.
#include "services/tracking/IAppTrackingManager.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QG_AppTrackingAnalyticUtility {
public:
    enum class AppTrackingAdGoalEventType { AD_Goal_1 = 0, AD_Goal_2 = 1, AD_Goal_3 = 2 };
    using TextPairs = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view AdCountKey = "QG_AD_INT_COUNT";
    static constexpr std::string_view AdGoalIndexKey = "AppTrackingAdGoalIndex";
    static constexpr std::string_view AdGoalPointsKey = "AppTrackingAdGoalPoints";

    // Both read and write the one saved count of shown ads.
    static int QG_AD_INT_COUNT();
    static void SetQG_AD_INT_COUNT(int count);
    static int QG_AD_REW_COUNT();
    static void SetQG_AD_REW_COUNT(int count);

    // An interstitial or a rewarded video was ready at a show request.
    static void SetInterstitialAdCount();
    static void SetRewardedAdCount();

    // A tracker event with the token and the pairs as callback parameters,
    // in order; an empty token is refused with an error.
    static void SendAppTrackingAnalyticEvent(std::string_view eventToken, bool withGameProgressTracing,
                                             const std::optional<TextPairs>& pairs = std::nullopt);

    static int GetAppTrackingAdGoalIndex();
    static int GetAppTrackingAdGoalPoints();
    static void AddAppTrackingAdGoalIndex();
    static void AddAppTrackingAdGoalPoints(int points);
    // The goal's event, without parameters or tracing.
    static void AdGoalEvent(int goalIndex);
    static void IntAttEvent() {}

    // The thresholds in use (loaded at first use).
    static const std::vector<int>& GoalThresholds();

    // Where events go: the SDK's attribution manager unless set (tests).
    static void SetTrackingManager(Tesselark::Quillgate::IAppTrackingManager* manager);
    static void ResetStaticState();
};
