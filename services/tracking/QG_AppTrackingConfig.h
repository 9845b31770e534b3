#pragma once
// The authored ad-goal settings: the tracker tokens of the three ad goals and
// of the remote-configuration event, the points an interstitial and a
// rewarded video earn, and the point thresholds of the goals (ascending, one
// per goal).
#include <string>
#include <vector>

struct QG_AppTrackingConfig {
    std::string AdGoal1ID;
    std::string AdGoal2ID;
    std::string AdGoal3ID;
    std::string RemoteConfigToken;
    int InterstitialPoint = 10;
    int RewardedPoint = 25;
    std::vector<int> GoalThresholdArray = {250, 400, 600};
};
