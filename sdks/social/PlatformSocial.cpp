/*
 * Imitates sign-in and score reporting on one shared SocialState. Sign-in, reports and the UI
 * calls are recorded first; the outcome is then fixed at call time, and Later posts the callback
 * to the main-thread queue. Reset starts a new generation, which cuts off callbacks still waiting
 * there.
 */
#include "sdks/social/PlatformSocial.h"

#include "engine/sync/MainThreadQueue.h"
#include "engine/text/Text.h"

#include <algorithm>

namespace heist::sdk::social {
namespace {
struct SocialState {
    bool Authenticated = false;
    bool Answer = false;
    std::vector<PlatformSocial::Call> Calls;
    // Bumped by Reset, so an answer posted before it does not land after it.
    uint64_t Generation = 0;
};
SocialState& S() {
    static SocialState s;
    return s;
}
void Record(std::string name, std::string detail = {}) {
    S().Calls.push_back({std::move(name), std::move(detail)});
}
template <class F> void Later(F fn) {
    // The generation is captured on posting and compared on running: work posted in generation 0
    // is dropped once Reset has moved to 1, and its callback is never called.
    engine::MainThreadQueue::Post([gen = S().Generation, fn = std::move(fn)]() mutable {
        if (gen == S().Generation) fn();
    });
}
} // namespace

bool PlatformSocial::IsAuthenticated() {
    return S().Authenticated;
}

void PlatformSocial::Authenticate(std::function<void(bool)> callback) {
    Record("Authenticate");
    bool answer = S().Answer;
    Later([answer, callback = std::move(callback)] {
        // Set before the callback, which can then already see IsAuthenticated as true. A false
        // answer leaves an earlier sign-in standing.
        if (answer) S().Authenticated = true;
        if (callback) callback(answer);
    });
}

void PlatformSocial::ReportScore(int64_t score, const std::string& boardId,
                                 std::function<void(bool)> callback) {
    Record("ReportScore", engine::Text::Format("{0} {1}", boardId, score));
    // Read at the call, so a report made right after the first Authenticate, before its answer has
    // run, is answered false even if that sign-in succeeds.
    bool sent = S().Authenticated;
    Later([sent, callback = std::move(callback)] {
        if (callback) callback(sent);
    });
}

void PlatformSocial::ReportProgress(const std::string& achievementId, double progress,
                                    std::function<void(bool)> callback) {
    Record("ReportProgress", achievementId + " " + engine::Text::ToString(progress, "R"));
    bool sent = S().Authenticated;
    Later([sent, callback = std::move(callback)] {
        if (callback) callback(sent);
    });
}

void PlatformSocial::ShowLeaderboardUI() {
    Record("ShowLeaderboardUI");
}
void PlatformSocial::ShowAchievementsUI() {
    Record("ShowAchievementsUI");
}

const std::vector<PlatformSocial::Call>& PlatformSocial::Calls() {
    return S().Calls;
}
int PlatformSocial::CountOf(const std::string& name) {
    return int(
        std::count_if(S().Calls.begin(), S().Calls.end(), [&](const Call& c) { return c.Name == name; }));
}
void PlatformSocial::SetAuthenticationAnswer(bool success) {
    S().Answer = success;
}
void PlatformSocial::Reset() {
    // Worked out before the state is replaced, because a fresh SocialState starts at 0 again and
    // would match work posted in generation 0.
    uint64_t gen = S().Generation + 1;
    S() = SocialState{};
    S().Generation = gen;
}

} // namespace heist::sdk::social
