#pragma once
// Stand-in for the platform's leaderboard and achievement service. Every call
// is recorded; sign-in answers in a later queue phase with the configured
// outcome (no platform service on the desktop: failure unless told otherwise);
// reports answer "sent" while signed in. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace heist::sdk::social {

class PlatformSocial {
public:
    static bool IsAuthenticated();
    static void Authenticate(std::function<void(bool success)> callback);
    static void ReportScore(int64_t score, const std::string& boardId,
                            std::function<void(bool sent)> callback);
    static void ReportProgress(const std::string& achievementId, double progress,
                               std::function<void(bool sent)> callback);
    static void ShowLeaderboardUI();
    static void ShowAchievementsUI();

    struct Call {
        std::string Name;
        std::string Detail;
    };
    static const std::vector<Call>& Calls();
    static int CountOf(const std::string& name);

    // What later sign-ins answer.
    static void SetAuthenticationAnswer(bool success);
    static void Reset();
};

} // namespace heist::sdk::social
