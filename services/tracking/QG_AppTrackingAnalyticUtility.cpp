/*
 * Turns shown ads into saved points and points into goal events. Counting an ad raises the shared
 * count, adds the points of its kind and then walks the goals from the saved index, sending those
 * whose threshold is reached. The settings are copied once into a static state, while count,
 * points and index live in the store and so carry over to the next run. Events with a caller's own
 * token take a separate path that leaves the goal progress alone.
 */
#include "services/tracking/QG_AppTrackingAnalyticUtility.h"

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/tracking/AppTrackingManager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <map>

namespace {

using engine::Store;
using Tesselark::Quillgate::AnalyticsServices;
using Tesselark::Quillgate::AppTrackingEvent;
using Tesselark::Quillgate::IAppTrackingManager;
using Goal = QG_AppTrackingAnalyticUtility::AppTrackingAdGoalEventType;

// Manager is borrowed and not deleted here: whoever sets it must keep it alive until it is
// replaced or the state is reset.
struct State {
    bool Loaded = false;
    std::map<Goal, std::string> GoalTokens;
    std::vector<int> Thresholds;
    int InterstitialPoint = 0;
    int RewardedPoint = 0;
    IAppTrackingManager* Manager = nullptr;
};

State& S() {
    static State state;
    return state;
}

std::string Join(const std::vector<int>& v) {
    std::string out;
    for (int x : v)
        out += (out.empty() ? "" : ", ") + std::to_string(x);
    return out;
}

// Copies the settings on the first call and returns the same state afterwards; a later change to
// the config is not seen until ResetStaticState.
State& Loaded() {
    auto& s = S();
    if (s.Loaded) return s;
    s.Loaded = true;
    const QG_AppTrackingConfig& config = AnalyticsServices::AppTrackingTokens();
    s.GoalTokens = {{Goal::AD_Goal_1, config.AdGoal1ID},
                    {Goal::AD_Goal_2, config.AdGoal2ID},
                    {Goal::AD_Goal_3, config.AdGoal3ID}};
    s.InterstitialPoint = config.InterstitialPoint;
    s.RewardedPoint = config.RewardedPoint;
    s.Thresholds = config.GoalThresholdArray;
    if (!std::is_sorted(s.Thresholds.begin(), s.Thresholds.end())) {
        engine::Log::Error(
            "QG_AppTrackingAnalyticUtility: the ad-goal thresholds {0} are not ascending; they are "
            "used sorted",
            Join(s.Thresholds));
        // A goal and its threshold are matched by position, and CheckGoals stops at the first
        // threshold not reached, so the order matters: {400, 250, 600} becomes {250, 400, 600} and
        // the first goal is sent at 250.
        std::sort(s.Thresholds.begin(), s.Thresholds.end());
    }
    if (s.Thresholds.size() > s.GoalTokens.size()) {
        engine::Log::Error(
            "QG_AppTrackingAnalyticUtility: {0} ad-goal thresholds for {1} goals; the thresholds "
            "past the last goal are dropped",
            s.Thresholds.size(), s.GoalTokens.size());
        // Each index left has an entry in GoalTokens; a fourth threshold would have index 3, for
        // which there is no goal. Fewer thresholds than goals are accepted, and CheckGoals then
        // does not reach the last goals.
        s.Thresholds.resize(s.GoalTokens.size());
    }
    return s;
}

// Uses S() rather than Loaded(), so finding the manager does not itself load the goal settings.
IAppTrackingManager& Manager() {
    auto& s = S();
    return s.Manager ? *s.Manager : AnalyticsServices::AppTracking();
}

// Adds in long long, since overflow of a signed int is undefined; INT_MAX plus 1 stays INT_MAX.
int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// The saved points only grow; every goal whose threshold they have reached,
// from the next unsent one on, is sent once, in order.
void CheckGoals() {
    auto& s = Loaded();
    int points = QG_AppTrackingAnalyticUtility::GetAppTrackingAdGoalPoints();
    // With a first threshold of 250, going from 240 to 265 points sends index 0 and leaves the
    // saved index at 1. One large gain can pass several thresholds and sends them all in this
    // loop. A negative saved index ends it before the vector is read.
    for (int index = QG_AppTrackingAnalyticUtility::GetAppTrackingAdGoalIndex();
         index >= 0 && index < int(s.Thresholds.size()) && s.Thresholds[size_t(index)] <= points; ++index) {
        QG_AppTrackingAnalyticUtility::AdGoalEvent(index);
        // The saved index moves in step with the local one, once per goal. It also moves when
        // AdGoalEvent found an empty token, so that goal is passed over and does not hold up the
        // next.
        QG_AppTrackingAnalyticUtility::AddAppTrackingAdGoalIndex();
    }
}

void CountAd(int points) {
    QG_AppTrackingAnalyticUtility::SetQG_AD_INT_COUNT(
        SaturatingAdd(QG_AppTrackingAnalyticUtility::QG_AD_INT_COUNT(), 1));
    // The points must be stored before CheckGoals, which reads them back from the store.
    QG_AppTrackingAnalyticUtility::AddAppTrackingAdGoalPoints(points);
    CheckGoals();
}

} // namespace

int QG_AppTrackingAnalyticUtility::QG_AD_INT_COUNT() {
    return Store::GetInt(AdCountKey, 0);
}
void QG_AppTrackingAnalyticUtility::SetQG_AD_INT_COUNT(int count) {
    Store::SetInt(AdCountKey, count);
}
// Reads the same key as QG_AD_INT_COUNT, so the two numbers are equal at any time.
int QG_AppTrackingAnalyticUtility::QG_AD_REW_COUNT() {
    return Store::GetInt(AdCountKey, 0);
}
void QG_AppTrackingAnalyticUtility::SetQG_AD_REW_COUNT(int count) {
    Store::SetInt(AdCountKey, count);
}

void QG_AppTrackingAnalyticUtility::SetInterstitialAdCount() {
    CountAd(Loaded().InterstitialPoint);
}
void QG_AppTrackingAnalyticUtility::SetRewardedAdCount() {
    CountAd(Loaded().RewardedPoint);
}

void QG_AppTrackingAnalyticUtility::SendAppTrackingAnalyticEvent(std::string_view eventToken,
                                                                 bool withGameProgressTracing,
                                                                 const std::optional<TextPairs>& pairs) {
    if (eventToken.empty()) {
        engine::Log::Error("Send App Tracking Analytic error \"EVENT TOKEN IS EMPTY\" - while sending {0}",
                           eventToken);
        return;
    }
    // A std::exception from building or sending the event ends here with an error line and does
    // not reach the caller.
    try {
        AppTrackingEvent e{std::string(eventToken)};
        if (pairs)
            for (auto& [key, value] : *pairs)
                e.addCallbackParameter(key, value);
        Manager().TrackEvent(e, withGameProgressTracing);
    } catch (const std::exception&) {
        engine::Log::Error("Send App Tracking Analytic exception - while sending {0}", eventToken);
    }
}

int QG_AppTrackingAnalyticUtility::GetAppTrackingAdGoalIndex() {
    return Store::GetInt(AdGoalIndexKey, 0);
}
int QG_AppTrackingAnalyticUtility::GetAppTrackingAdGoalPoints() {
    return Store::GetInt(AdGoalPointsKey, 0);
}

void QG_AppTrackingAnalyticUtility::AddAppTrackingAdGoalIndex() {
    Store::SetInt(AdGoalIndexKey, SaturatingAdd(GetAppTrackingAdGoalIndex(), 1));
}

void QG_AppTrackingAnalyticUtility::AddAppTrackingAdGoalPoints(int points) {
    Store::SetInt(AdGoalPointsKey, SaturatingAdd(GetAppTrackingAdGoalPoints(), points));
}

void QG_AppTrackingAnalyticUtility::AdGoalEvent(int goalIndex) {
    auto& s = Loaded();
    // The enum values start at 0, so index 0 is AD_Goal_1; the error text below adds 1 to show the
    // goal's own number.
    auto it = s.GoalTokens.find(Goal(goalIndex));
    if (goalIndex < 0 || it == s.GoalTokens.end()) {
        engine::Log::Error("QG_AppTrackingAnalyticUtility: there is no ad goal {0}", goalIndex);
        return;
    }
    if (it->second.empty()) {
        engine::Log::Error(
            "Send App Tracking Analytic error \"EVENT TOKEN IS EMPTY\" - while sending AD_Goal_{0}",
            goalIndex + 1);
        return;
    }
    Manager().TrackEvent(AppTrackingEvent(it->second), false);
}

// The reference leads into the static state, so ResetStaticState empties the vector the caller
// holds.
const std::vector<int>& QG_AppTrackingAnalyticUtility::GoalThresholds() {
    return Loaded().Thresholds;
}

// Null brings back the manager of AnalyticsServices.
void QG_AppTrackingAnalyticUtility::SetTrackingManager(IAppTrackingManager* manager) {
    S().Manager = manager;
}

// Forgets the settings and the manager set; count, points and goal index stay in the store.
void QG_AppTrackingAnalyticUtility::ResetStaticState() {
    S() = State();
}
