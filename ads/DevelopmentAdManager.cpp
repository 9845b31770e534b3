/*
 * Simulates the ad layer without requesting real ads: requests succeed at once or do nothing, and
 * a show raises its outcome event before the call returns. Callers therefore have to subscribe
 * before they show. Banner and interstitial state is a handful of flags per manager, shared by all
 * ad units, since the ids passed in serve only for logs and events. Banner-loaded events come from
 * a class-wide wrapper, created on first use, and each manager relays them to its own subscribers.
 */
#include "ads/DevelopmentAdManager.h"

#include "ads/AdRolls.h"
#include "ads/DevelopmentMoPubAdManager.h"

namespace Tesselark::Quillgate::Development {
namespace {

std::vector<std::string> IdsOf(const std::vector<MoPubAdManagerConfig::AdInfo>& list) {
    std::vector<std::string> ids;
    for (const auto& info : list)
        ids.push_back(info.id);
    return ids;
}

// Returns the pointer by reference so that callers can create or drop the shared wrapper through
// it.
std::shared_ptr<Development::MoPubAdManager>& ClassWideWrapper() {
    static std::shared_ptr<Development::MoPubAdManager> wrapper;
    return wrapper;
}

// A rewarded roll at or below this closes without the reward.
constexpr int kCloseAtOrBelow = 10;

} // namespace

Development::MoPubAdManager& AdManager::MoPubAdManager() {
    auto& wrapper = ClassWideWrapper();
    if (!wrapper) wrapper = std::make_shared<Development::MoPubAdManager>();
    return *wrapper;
}

void AdManager::ResetStaticState() {
    // Managers that already exist are not moved to the wrapper built next; they stay subscribed to
    // the old one only.
    ClassWideWrapper().reset();
    AdRolls::ResetStaticState();
}

AdManager::AdManager() {
    // Called for its side effect: it makes sure the wrapper exists before the pointer is copied
    // and used below.
    MoPubAdManager();
    _wrapper = ClassWideWrapper();
    _bannerSubscription =
        ClassWideWrapper()->OnBannerLoadedEvent.Attach([this](std::string id, float height) {
            if (OnBannerLoadedEvent.HasSubscribers()) OnBannerLoadedEvent.Raise(id, height);
        });
}

AdManager::~AdManager() {
    // The class-wide wrapper may have been rebuilt since; only ours is detached from.
    if (auto wrapper = _wrapper.lock()) wrapper->OnBannerLoadedEvent.Detach(_bannerSubscription);
}

// ---- the services SDK's seam ----

void AdManager::SetInterstitialParameters(const std::vector<int>&) {}
void AdManager::SetRewardedVideoParameters(const std::vector<int>&) {}

void AdManager::SetMopubStatus(bool enabled) {
    MoPubAdManager().SetStatus(enabled);
}

void AdManager::Restart() {
    if (Restarted.HasSubscribers()) Restarted.Raise();
}

// ---- set-up ----

std::optional<std::string> AdManager::FirstAdUnitId(AdUnitFormat format) const {
    // Any format other than banner or interstitial gets the rewarded video list; the rich media
    // list is not consulted.
    const auto& list = format == AdUnitFormat::Banner         ? bannerMoPubAdUnits
                       : format == AdUnitFormat::Interstitial ? interstitialMoPubAdUnits
                                                              : rewardedVideoMoPubAdUnits;
    if (list.empty()) return std::nullopt;
    return list.front();
}

void AdManager::InitializeMoPub(engine::Component*, const MoPubAdManagerConfig& config, bool) {
    // Each list is replaced, not extended, so a second call leaves no ids from the first. Only the
    // ids are kept from the configuration.
    interstitialMoPubAdUnits = IdsOf(config.InterstitialAdUnits);
    rewardedVideoMoPubAdUnits = IdsOf(config.RewardedAdUnits);
    bannerMoPubAdUnits = IdsOf(config.BannerAdUnits);
    rewardedRichMediaMoPubAdUnits = IdsOf(config.RichMediaAdUnits);
}

bool AdManager::IsMoPubSdkInitialized() {
    return true;
}

void AdManager::ReportApplicationOpen(const std::string&) {}

// ---- banners ----

void AdManager::RequestBanner(const std::string& adUnitId, AdPosition, MaxAdSize) {
    Log("RequestBanner " + adUnitId);
    // Ready and shown in one step, with no loading phase in between; this call raises no loaded
    // event.
    isBannerReady = true;
    isBannerShown = true;
}

bool AdManager::IsBannerReady(const std::string&) {
    return isBannerReady;
}
bool AdManager::IsBannerShown(const std::string&) {
    return isBannerShown;
}
void AdManager::ShowBanner(const std::string&) {
    isBannerShown = true;
}
void AdManager::HideBanner(const std::string&) {
    // The banner stays ready, so ShowBanner() can bring it back; DestroyBanner() clears both
    // flags.
    isBannerShown = false;
}
void AdManager::DestroyBanner(const std::string&) {
    isBannerReady = false;
    isBannerShown = false;
}
bool AdManager::IsBannerEnabled() {
    return isBannerEnabled;
}
void AdManager::DisableBanner() {
    isBannerEnabled = false;
}
void AdManager::EnableBanner() {
    isBannerEnabled = true;
}

// ---- interstitials ----

void AdManager::RequestInterstitialAd(const std::string&) {}

void AdManager::ShowInterstitialAd(const std::string& adUnitId) {
    // A disabled interstitial raises no event at all, so callers must not wait for an outcome.
    if (isInterstitialDisabled) return;
    Log("ShowInterstitialAd " + adUnitId);
    if (OnInterstitialShowEvent.HasSubscribers()) OnInterstitialShowEvent.Raise(adUnitId, AdResult::CLOSE);
}

bool AdManager::IsInterstitialReady(const std::string&) {
    return !isInterstitialDisabled;
}
void AdManager::DisableInterstitial() {
    isInterstitialDisabled = true;
}
void AdManager::EnableInterstitial() {
    isInterstitialDisabled = false;
}
bool AdManager::IsInterstitialEnabled() {
    return !isInterstitialDisabled;
}
void AdManager::DestroyInterstitialAd(const std::string&) {}

// ---- rewarded videos ----

void AdManager::RequestRewardedVideo(const std::string&) {}

void AdManager::ShowRewardedVideo(const std::string& adUnitId, const std::string& from) {
    // Rolls 0 to 10 close and 11 to 99 reward, which is 11 closes in 100 on average. Each show
    // uses up one roll, even when nobody is subscribed.
    AdResult result = AdRolls::Roll() <= kCloseAtOrBelow ? AdResult::CLOSE : AdResult::REWARD;
    Log("ShowRewardedVideo " + adUnitId + " " + from);
    if (OnRewardedVideoShowEvent.HasSubscribers()) OnRewardedVideoShowEvent.Raise(adUnitId, from, result);
}

bool AdManager::HasRewardedVideo(const std::string&) {
    return true;
}

std::vector<Reward> AdManager::GetAvailableRewards(const std::string&) {
    return {Reward{"test", 0}};
}

void AdManager::SelectReward(const std::string&, const Reward&) {}

} // namespace Tesselark::Quillgate::Development
