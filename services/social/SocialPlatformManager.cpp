/*
 * Stands between callers and the platform service, checking sign-in before reports and screens and
 * turning the service's answers into events. The saved flag links one run to the next: a
 * successful sign-in sets it, a pause rewrites it from the live state, and Initialize reads it.
 */
#include "services/social/SocialPlatformManager.h"

#include "engine/store/Store.h"
#include "sdks/social/PlatformSocial.h"

#include <memory>

namespace Tesselark::Quillgate::Production {

using heist::sdk::social::PlatformSocial;

void SocialPlatformManager::Initialize(bool /*logEnabled*/) {
    if (IsLoggedin()) Authenticate();
}

void SocialPlatformManager::Authenticate(std::function<void(bool)> /*callback*/) {
    // Returns without raising AuthenticateCallback when already signed in.
    if (PlatformSocial::IsAuthenticated()) return;
    PlatformSocial::Authenticate([this](bool success) {
        // The flag is saved before the event, so handlers already see it set. A failure leaves it
        // unchanged.
        if (success) SetIsLoggedin(true);
        AuthenticateCallback.Raise(success);
    });
}

bool SocialPlatformManager::IsAuthenticated() const {
    return PlatformSocial::IsAuthenticated();
}
bool SocialPlatformManager::IsLoggedin() const {
    return engine::Store::GetInt(LoggedInKey, 0) == 1;
}
void SocialPlatformManager::SetIsLoggedin(bool loggedIn) {
    engine::Store::SetInt(LoggedInKey, loggedIn ? 1 : 0);
}

void SocialPlatformManager::ReportScore(int64_t score, const std::string& boardID) {
    // A report made while signed out is dropped and raises no event.
    if (!IsAuthenticated()) return;
    PlatformSocial::ReportScore(score, boardID, [this, score, boardID](bool sent) {
        ReportScoreCalback.Raise(score, boardID, sent);
    });
}

void SocialPlatformManager::ReportProgress(const std::string& achievementID, double progress) {
    if (!IsAuthenticated()) return;
    PlatformSocial::ReportProgress(achievementID, progress, [this, achievementID, progress](bool sent) {
        ReportProgressCallback.Raise(achievementID, progress, sent);
    });
}

void SocialPlatformManager::ShowLeaderboards() {
    // When signed out this only starts sign-in; the board does not open afterwards, so the player
    // must ask again.
    if (IsAuthenticated())
        PlatformSocial::ShowLeaderboardUI();
    else
        Authenticate();
}

void SocialPlatformManager::ShowAchievements() {
    if (IsAuthenticated())
        PlatformSocial::ShowAchievementsUI();
    else
        Authenticate();
}

void SocialPlatformManager::OnApplicationPause(bool paused) {
    if (paused) SetIsLoggedin(IsAuthenticated());
}

} // namespace Tesselark::Quillgate::Production
