#pragma once
// The production leaderboard service: signs in to the platform service and
// remembers across runs (saved int "SocialPlatformLoggedin", 1 or 0) whether
// the next start should sign in without being asked.
#include "services/social/ISocialPlatformManager.h"

#include <string_view>

namespace Tesselark::Quillgate::Production {

class SocialPlatformManager : public ISocialPlatformManager {
public:
    static constexpr std::string_view LoggedInKey = "SocialPlatformLoggedin";

    void Initialize(bool logEnabled) override;
    void Authenticate(std::function<void(bool)> callback = {}) override;
    bool IsAuthenticated() const override;
    bool IsLoggedin() const override;
    void SetIsLoggedin(bool loggedIn) override;
    void ReportScore(int64_t score, const std::string& boardID) override;
    void ReportProgress(const std::string& achievementID, double progress) override;
    void IncrementAchievement(const std::string&, int) override {}
    void ShowLeaderboards() override;
    void ShowAchievements() override;
    void SignOut() override {}
    void OnApplicationPause(bool paused) override;
};

} // namespace Tesselark::Quillgate::Production
