#pragma once
// The leaderboard and achievement service as the SDK's callers see it. Its
// events are called in subscription order.
#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tesselark::Quillgate {

class ISocialPlatformManager {
public:
    virtual ~ISocialPlatformManager() = default;

    engine::Event<bool> AuthenticateCallback;
    engine::Event<int64_t, std::string, bool> ReportScoreCalback;
    engine::Event<std::string, double, bool> ReportProgressCallback;
    engine::Event<std::string, int, bool> IncrementAchievementCallback;

    // Starts authentication when the saved logged-in flag is set.
    virtual void Initialize(bool logEnabled) = 0;
    // The result reaches callers only through AuthenticateCallback.
    virtual void Authenticate(std::function<void(bool)> callback = {}) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The saved flag "SocialPlatformLoggedin".
    virtual bool IsLoggedin() const = 0;
    virtual void SetIsLoggedin(bool loggedIn) = 0;
    virtual void ReportScore(int64_t score, const std::string& boardID) = 0;
    virtual void ReportProgress(const std::string& achievementID, double progress) = 0;
    virtual void IncrementAchievement(const std::string& achievementID, int steps) = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void ShowAchievements() = 0;
    virtual void SignOut() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

} // namespace Tesselark::Quillgate
