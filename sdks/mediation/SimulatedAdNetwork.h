#pragma once
// The mediation SDK's local back end for development and tests: one rewarded
// and one interstitial ad unit, each with a readiness flag, and scripted
// outcomes. A shown ad reports its outcome on a later frame (never inside the
// show call), as a real network does when its full-screen ad closes.
#include "engine/core/Event.h"

#include <deque>
#include <string>
#include <string_view>

namespace heist::sdk {

// The outcome codes of a shown ad, as the mediation SDK reports them.
enum class AdOutcome : int { None = 0, Close = 1, Error = 2, Reward = 3 };

class SimulatedAdNetwork {
public:
    static constexpr std::string_view RewardedUnitId = "sim-rewarded-0";
    static constexpr std::string_view InterstitialUnitId = "sim-interstitial-0";

    // ---- Set-up (the developer or a test) ----
    // Whether the configuration lists a unit of each format (both by default).
    static void SetRewardedUnitConfigured(bool configured);
    static void SetInterstitialUnitConfigured(bool configured);
    static bool RewardedUnitConfigured();
    static bool InterstitialUnitConfigured();
    // Readiness now; a request fills again when FillOnRequest is on (the default).
    static void SetRewardedReady(bool ready);
    static void SetInterstitialReady(bool ready);
    static void SetFillOnRequest(bool fill);
    // Outcomes of the next rewarded shows, in order; once used up, the default (Reward).
    static void ScriptRewardedOutcome(AdOutcome outcome);
    static void SetDefaultRewardedOutcome(AdOutcome outcome);
    // Frames between a show and its outcome (at least 1).
    static void SetOutcomeDelayFrames(int frames);

    // ---- What the SDK's callers use ----
    static bool IsRewardedReady(std::string_view unitId);
    static void RequestRewarded(std::string_view unitId);
    // Shows when ready (true) and reports the outcome later; otherwise nothing.
    static bool ShowRewarded(std::string_view unitId, std::string_view placement);
    static bool IsInterstitialReady(std::string_view unitId);
    static void RequestInterstitial(std::string_view unitId);
    static bool ShowInterstitial(std::string_view unitId);

    // (ad unit, placement, outcome code)
    static inline engine::Event<std::string, std::string, int> RewardedShowFinished;
    // (ad unit, outcome code)
    static inline engine::Event<std::string, int> InterstitialShowFinished;

    // Shows on the simulated network, where the game's ads now go: nothing
    // shows here any more, and the counts stay right for callers not yet moved.
    static int RewardedShowCount();
    static int InterstitialShowCount();
    // Shows whose outcome has not been reported yet.
    static int PendingOutcomeCount();

    // Adds the frame hook that reports outcomes; idempotent (shows call it too).
    static void Install();
    // Back to the defaults, dropping pending outcomes and counts.
    static void Reset();
};

} // namespace heist::sdk
