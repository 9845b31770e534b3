/*
 * Passes the game's static ad calls on to the installed ad manager, always for the first unit of
 * the format in question. Each call looks the manager and the unit up again, so nothing is cached
 * and a manager installed later is picked up. Outcomes come back through the two Handle methods,
 * which raise the public events and then request the next ad. The only state kept here is the
 * target of the latest interstitial show.
 */
#include "ads/QG_AdUtility.h"

#include "ads/AdLayerServices.h"
#include "ads/IAdManager.h"

#include <optional>

namespace {

using Tesselark::Quillgate::AdLayerServices;
using Tesselark::Quillgate::AdUnitFormat;
using Tesselark::Quillgate::IAdManager;

// The manager's interstitial outcome carries no target, so it is remembered here and added when
// the outcome is relayed. A newer show call overwrites it.
std::string g_interstitialTarget;

// The installed manager and its first unit of a format; none without an ad
// layer or without units of that format, and then the call does nothing.
struct Unit {
    IAdManager* Manager = nullptr;
    std::string Id;
    // Lets callers declare and test a unit in one if statement. The id has meaning only when this
    // is true.
    explicit operator bool() const { return Manager != nullptr; }
};

Unit FirstUnit(AdUnitFormat format) {
    IAdManager* manager = IAdManager::Installed();
    if (!manager) return {};
    std::optional<std::string> id = manager->FirstAdUnitId(format);
    if (!id) return {};
    return {manager, *id};
}

} // namespace

bool QG_AdUtility::HasRewardedVideo() {
    Unit unit = FirstUnit(AdUnitFormat::Rewarded);
    return unit && unit.Manager->HasRewardedVideo(unit.Id);
}

bool QG_AdUtility::ShowRewardedAd(std::string_view from) {
    Unit unit = FirstUnit(AdUnitFormat::Rewarded);
    if (!unit) return false;
    bool ready = unit.Manager->HasRewardedVideo(unit.Id);
    if (ready) AdLayerServices::Current().SetRewardedAdCount();
    // Shown even when not ready: the manager records the missed opportunity.
    unit.Manager->ShowRewardedVideo(unit.Id, std::string(from));
    return ready;
}

void QG_AdUtility::RequestRewardedAd() {
    if (Unit unit = FirstUnit(AdUnitFormat::Rewarded)) unit.Manager->RequestRewardedVideo(unit.Id);
}

bool QG_AdUtility::ShowInterstitialAd(std::string_view target) {
    Unit unit = FirstUnit(AdUnitFormat::Interstitial);
    if (!unit) return false;
    // Stored before the show and even if none follows, so an outcome finds the target in place.
    g_interstitialTarget = std::string(target);
    // Asked before the show, because showing uses up the loaded ad and the answer afterwards would
    // be a different one.
    bool willShow = unit.Manager->WillShowInterstitial(unit.Id);
    if (willShow) AdLayerServices::Current().SetInterstitialAdCount();
    unit.Manager->ShowInterstitialAd(unit.Id);
    return willShow;
}

bool QG_AdUtility::IsInterstitialReady() {
    Unit unit = FirstUnit(AdUnitFormat::Interstitial);
    return unit && unit.Manager->IsInterstitialReady(unit.Id);
}

void QG_AdUtility::RequestInterstitialAd() {
    if (Unit unit = FirstUnit(AdUnitFormat::Interstitial)) unit.Manager->RequestInterstitialAd(unit.Id);
}

void QG_AdUtility::RequestBanner() {
    if (Unit unit = FirstUnit(AdUnitFormat::Banner))
        unit.Manager->RequestBanner(unit.Id, Tesselark::Quillgate::AdPosition::BottomCenter,
                                    Tesselark::Quillgate::MaxAdSize::Width320Height50);
}

// A banner that has not loaded yet is asked for instead; it shows once it has.
void QG_AdUtility::ShowBanner() {
    Unit unit = FirstUnit(AdUnitFormat::Banner);
    if (!unit) return;
    if (unit.Manager->IsBannerReady(unit.Id))
        unit.Manager->ShowBanner(unit.Id);
    else
        RequestBanner();
}

void QG_AdUtility::HideBanner() {
    if (Unit unit = FirstUnit(AdUnitFormat::Banner)) unit.Manager->HideBanner(unit.Id);
}

void QG_AdUtility::HandleRewardedAdShow(const std::string& unitId, const std::string& from, AdResult result) {
    // Listeners come first, so they see the finished show before the next request begins. The
    // request is made even when nobody listens, or the supply of ads would stop after one show.
    if (OnRewardedAdWatched.HasSubscribers()) OnRewardedAdWatched.Raise(unitId, from, result);
    RequestRewardedAd();
}

void QG_AdUtility::HandleInterstitialAdShow(const std::string& unitId, AdResult result) {
    if (OnInterstitialAdWatched.HasSubscribers())
        OnInterstitialAdWatched.Raise(unitId, g_interstitialTarget, result);
    RequestInterstitialAd();
}
