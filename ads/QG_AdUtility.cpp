#include "ads/QG_AdUtility.h"

#include "sdks/mediation/SimulatedAdNetwork.h"

namespace {

using heist::sdk::SimulatedAdNetwork;

std::string g_interstitialTarget;

// The ad layer's outcome callbacks, bound once per process.
void EnsureBound() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    SimulatedAdNetwork::RewardedShowFinished.Attach([](std::string unit, std::string from, int result) {
        QG_AdUtility::HandleRewardedAdShow(unit, from, QG_AdUtility::AdResult(result));
    });
    SimulatedAdNetwork::InterstitialShowFinished.Attach([](std::string unit, int result) {
        QG_AdUtility::HandleInterstitialAdShow(unit, QG_AdUtility::AdResult(result));
    });
}

std::string_view RewardedUnit() {
    return SimulatedAdNetwork::RewardedUnitConfigured() ? SimulatedAdNetwork::RewardedUnitId
                                                        : std::string_view();
}
std::string_view InterstitialUnit() {
    return SimulatedAdNetwork::InterstitialUnitConfigured() ? SimulatedAdNetwork::InterstitialUnitId
                                                            : std::string_view();
}

} // namespace

bool QG_AdUtility::HasRewardedVideo() {
    std::string_view unit = RewardedUnit();
    return !unit.empty() && SimulatedAdNetwork::IsRewardedReady(unit);
}

bool QG_AdUtility::ShowRewardedAd(std::string_view from) {
    EnsureBound();
    std::string_view unit = RewardedUnit();
    if (unit.empty()) return false;
    bool ready = SimulatedAdNetwork::IsRewardedReady(unit);
    SimulatedAdNetwork::ShowRewarded(unit, from);
    return ready;
}

void QG_AdUtility::RequestRewardedAd() {
    std::string_view unit = RewardedUnit();
    if (!unit.empty()) SimulatedAdNetwork::RequestRewarded(unit);
}

bool QG_AdUtility::ShowInterstitialAd(std::string_view target) {
    EnsureBound();
    std::string_view unit = InterstitialUnit();
    if (unit.empty()) return false;
    g_interstitialTarget = std::string(target);
    bool ready = SimulatedAdNetwork::IsInterstitialReady(unit);
    SimulatedAdNetwork::ShowInterstitial(unit);
    return ready;
}

bool QG_AdUtility::IsInterstitialReady() {
    std::string_view unit = InterstitialUnit();
    return !unit.empty() && SimulatedAdNetwork::IsInterstitialReady(unit);
}

void QG_AdUtility::RequestInterstitialAd() {
    std::string_view unit = InterstitialUnit();
    if (!unit.empty()) SimulatedAdNetwork::RequestInterstitial(unit);
}

// The simulated network has no banner unit yet.
void QG_AdUtility::RequestBanner() {}
void QG_AdUtility::ShowBanner() {}
void QG_AdUtility::HideBanner() {}

void QG_AdUtility::HandleRewardedAdShow(const std::string& unitId, const std::string& from, AdResult result) {
    if (OnRewardedAdWatched.HasSubscribers()) OnRewardedAdWatched.Raise(unitId, from, result);
    RequestRewardedAd();
}

void QG_AdUtility::HandleInterstitialAdShow(const std::string& unitId, AdResult result) {
    if (OnInterstitialAdWatched.HasSubscribers())
        OnInterstitialAdWatched.Raise(unitId, g_interstitialTarget, result);
    RequestInterstitialAd();
}
