/*
 * Stores the signed-in flag under the production class's key, so both variants read the same
 * value, while IsAuthenticated asks the platform afresh. Authenticate sets the flag and raises its
 * event without contacting the platform. Reports are echoed back as events, marked successful,
 * only while the platform itself answers that it is authenticated.
 */
#include "services/development/SocialPlatformManager.h"

#include "sdks/social/PlatformSocial.h"
#include "services/social/SocialPlatformManager.h"

#include "engine/store/Store.h"

namespace Tesselark::Quillgate::Development {

using heist::sdk::social::PlatformSocial;

void SocialPlatformManager::Initialize(bool /*logEnabled*/) {
    if (IsLoggedin()) Authenticate();
}

void SocialPlatformManager::Authenticate(std::function<void(bool)> /*callback*/) {
    if (IsAuthenticated()) return;
    SetIsLoggedin(true);
    AuthenticateCallback.Raise(true);
}

bool SocialPlatformManager::IsAuthenticated() const {
    return PlatformSocial::IsAuthenticated();
}
bool SocialPlatformManager::IsLoggedin() const {
    return engine::Store::GetInt(Production::SocialPlatformManager::LoggedInKey, 0) == 1;
}
void SocialPlatformManager::SetIsLoggedin(bool loggedIn) {
    engine::Store::SetInt(Production::SocialPlatformManager::LoggedInKey, loggedIn ? 1 : 0);
}

void SocialPlatformManager::ReportScore(int64_t score, const std::string& boardID) {
    if (IsAuthenticated()) ReportScoreCalback.Raise(score, boardID, true);
}
void SocialPlatformManager::ReportProgress(const std::string& achievementID, double progress) {
    if (IsAuthenticated()) ReportProgressCallback.Raise(achievementID, progress, true);
}
void SocialPlatformManager::IncrementAchievement(const std::string& achievementID, int steps) {
    if (IsAuthenticated()) IncrementAchievementCallback.Raise(achievementID, steps, true);
}
void SocialPlatformManager::ShowLeaderboards() {
    if (!IsAuthenticated()) Authenticate();
}
void SocialPlatformManager::ShowAchievements() {
    if (!IsAuthenticated()) Authenticate();
}
void SocialPlatformManager::OnApplicationPause(bool paused) {
    // Pausing replaces the flag with the platform's live answer. A flag that Authenticate set
    // while the platform stayed signed out goes back to 0, and the next Initialize then skips the
    // sign-in.
    if (paused) SetIsLoggedin(IsAuthenticated());
}

} // namespace Tesselark::Quillgate::Development
