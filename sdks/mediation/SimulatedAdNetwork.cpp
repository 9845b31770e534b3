/*
 * Simulates one rewarded and one interstitial ad unit whose shows end with an outcome some frames
 * later. A show needs a configured, ready unit; it uses up the readiness flag and puts an outcome
 * on a queue. A frame hook, added by the first show or by Install, takes due outcomes off that
 * queue and raises the finished events. Flags, script and queue live in one static state that
 * Reset replaces, while the public show counts are read from the mediation network instead.
 */
#include "sdks/mediation/SimulatedAdNetwork.h"
#include "sdks/mediation/SimulatedNetwork.h"

#include "engine/log/Log.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <vector>

namespace heist::sdk {
namespace {

// One shown ad waiting for its outcome. It holds copies of the strings because the show call
// receives views that may not outlive the call.
struct Pending {
    bool Rewarded;
    std::string Unit;
    std::string Placement;
    int Outcome;
    int DueFrame;
};

struct State {
    bool RewardedConfigured = true;
    bool InterstitialConfigured = true;
    // Both units start ready, so a first show works without a request.
    bool RewardedReady = true;
    bool InterstitialReady = true;
    bool FillOnRequest = true;
    std::deque<AdOutcome> Script;
    AdOutcome DefaultOutcome = AdOutcome::Reward;
    int DelayFrames = 1;
    std::vector<Pending> Queue;
    int RewardedShows = 0;
    int InterstitialShows = 0;
};

State& S() {
    static State s;
    return s;
}

// Due outcomes leave the queue before any event is raised, because a handler may show the next ad
// and so add to the queue. Outcomes due on the same frame are reported in the order of their
// shows.
void Deliver() {
    auto& s = S();
    if (s.Queue.empty()) return;
    int now = engine::Time::FrameCount();
    std::vector<Pending> due;
    std::erase_if(s.Queue, [&](const Pending& p) {
        if (p.DueFrame > now) return false;
        due.push_back(p);
        return true;
    });
    for (const Pending& p : due) {
        if (p.Rewarded)
            SimulatedAdNetwork::RewardedShowFinished.Raise(p.Unit, p.Placement, p.Outcome);
        else
            SimulatedAdNetwork::InterstitialShowFinished.Raise(p.Unit, p.Outcome);
    }
}

// A unit that is not configured matches no id, so readiness checks, requests and shows all turn it
// away. Its readiness flag is kept and counts again once the unit is configured.
bool IsRewardedUnit(std::string_view unit) {
    return S().RewardedConfigured && unit == SimulatedAdNetwork::RewardedUnitId;
}
bool IsInterstitialUnit(std::string_view unit) {
    return S().InterstitialConfigured && unit == SimulatedAdNetwork::InterstitialUnitId;
}

} // namespace

void SimulatedAdNetwork::SetRewardedUnitConfigured(bool configured) {
    S().RewardedConfigured = configured;
}
void SimulatedAdNetwork::SetInterstitialUnitConfigured(bool configured) {
    S().InterstitialConfigured = configured;
}
bool SimulatedAdNetwork::RewardedUnitConfigured() {
    return S().RewardedConfigured;
}
bool SimulatedAdNetwork::InterstitialUnitConfigured() {
    return S().InterstitialConfigured;
}
void SimulatedAdNetwork::SetRewardedReady(bool ready) {
    S().RewardedReady = ready;
}
void SimulatedAdNetwork::SetInterstitialReady(bool ready) {
    S().InterstitialReady = ready;
}
void SimulatedAdNetwork::SetFillOnRequest(bool fill) {
    S().FillOnRequest = fill;
}
void SimulatedAdNetwork::ScriptRewardedOutcome(AdOutcome outcome) {
    S().Script.push_back(outcome);
}
void SimulatedAdNetwork::SetDefaultRewardedOutcome(AdOutcome outcome) {
    S().DefaultOutcome = outcome;
}
// With a delay of 0, a show made before the queue phase could be answered in the same frame. The
// lower limit of 1 rules that out: 0 and -3 both become 1, and a show on frame 100 is then due on
// frame 101.
void SimulatedAdNetwork::SetOutcomeDelayFrames(int frames) {
    S().DelayFrames = std::max(1, frames);
}

bool SimulatedAdNetwork::IsRewardedReady(std::string_view unitId) {
    return IsRewardedUnit(unitId) && S().RewardedReady;
}

// A fill is immediate and raises no event. With filling switched off, a used ad stays used until
// SetRewardedReady(true).
void SimulatedAdNetwork::RequestRewarded(std::string_view unitId) {
    if (IsRewardedUnit(unitId) && S().FillOnRequest) S().RewardedReady = true;
}

bool SimulatedAdNetwork::ShowRewarded(std::string_view unitId, std::string_view placement) {
    if (!IsRewardedReady(unitId)) return false;
    Install();
    auto& s = S();
    s.RewardedReady = false; // a shown ad is used up until the next fill
    AdOutcome outcome = s.DefaultOutcome;
    // A script entry is taken only here, after the readiness check, so a refused show does not use
    // one up.
    if (!s.Script.empty()) {
        outcome = s.Script.front();
        s.Script.pop_front();
    }
    ++s.RewardedShows;
    s.Queue.push_back(Pending{true, std::string(unitId), std::string(placement), int(outcome),
                              engine::Time::FrameCount() + s.DelayFrames});
    engine::Log::Debug("ads: rewarded shown for \"{0}\"", placement);
    return true;
}

bool SimulatedAdNetwork::IsInterstitialReady(std::string_view unitId) {
    return IsInterstitialUnit(unitId) && S().InterstitialReady;
}

void SimulatedAdNetwork::RequestInterstitial(std::string_view unitId) {
    if (IsInterstitialUnit(unitId) && S().FillOnRequest) S().InterstitialReady = true;
}

bool SimulatedAdNetwork::ShowInterstitial(std::string_view unitId) {
    if (!IsInterstitialReady(unitId)) return false;
    Install();
    auto& s = S();
    s.InterstitialReady = false;
    ++s.InterstitialShows;
    // Interstitials report Close whatever the rewarded script holds, and they leave that script
    // untouched.
    s.Queue.push_back(Pending{
        false, std::string(unitId), {}, int(AdOutcome::Close), engine::Time::FrameCount() + s.DelayFrames});
    return true;
}

int SimulatedAdNetwork::RewardedShowCount() {
    return mediation::SimulatedNetwork::ShowCount(mediation::AdFormat::Rewarded);
}
int SimulatedAdNetwork::InterstitialShowCount() {
    return mediation::SimulatedNetwork::ShowCount(mediation::AdFormat::Interstitial);
}
int SimulatedAdNetwork::PendingOutcomeCount() {
    return int(S().Queue.size());
}

void SimulatedAdNetwork::Install() {
    // Frame hooks outlive engine resets, so once a process is enough.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // SDK callbacks reach the game where worker results do: early in the frame.
    engine::Engine::AddHook(engine::FramePhase::Queue, "sdk.mediation", Deliver);
}

// Replaces the state but not the installed flag, which lives in Install: the frame hook stays, so
// a later show does not add a second one. Event subscriptions are not touched either.
void SimulatedAdNetwork::Reset() {
    S() = State();
}

} // namespace heist::sdk
