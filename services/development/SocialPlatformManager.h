#pragma once
// Development twin of the leaderboard service (never constructed by the SDK):
// signs in at once without the platform, and answers reports as sent while
// the platform says the player is signed in, without reporting anything.
#include "services/social/ISocialPlatformManager.h"

namespace Tesselark::Quillgate::Development {

class SocialPlatformManager : public ISocialPlatformManager {
public:
    void Initialize(bool logEnabled) override;
    void Authenticate(std::function<void(bool)> callback = {}) override;
    bool IsAuthenticated() const override;
    bool IsLoggedin() const override;
    void SetIsLoggedin(bool loggedIn) override;
    void ReportScore(int64_t score, const std::string& boardID) override;
    void ReportProgress(const std::string& achievementID, double progress) override;
    void IncrementAchievement(const std::string& achievementID, int steps) override;
    void ShowLeaderboards() override;
    void ShowAchievements() override;
    void SignOut() override {}
    void OnApplicationPause(bool paused) override;
};

} // namespace Tesselark::Quillgate::Development
