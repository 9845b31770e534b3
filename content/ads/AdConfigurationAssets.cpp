/*
 * Fills the ad layer's configuration objects from constants. The ad units and network ids are what
 * the ad manager is set up with, while the demand table and the schedule shape how the simulated
 * network answers. Every function builds its result anew, so a caller may change what it gets
 * without touching another's copy.
 */
#include "content/ads/AdConfigurationAssets.h"

namespace heist::content::ads {

using Tesselark::Quillgate::AdditionalNetworkConfig;
using Tesselark::Quillgate::MoPubAdManagerConfig;

// Each format gets a list holding a single unit, a name paired with its id.
std::shared_ptr<MoPubAdManagerConfig> AndroidAdUnits() {
    auto c = std::make_shared<MoPubAdManagerConfig>();
    c->InterstitialAdUnits = {{"Interstitial", "a1f3c2e8d7b64f0e9c51b2a7d8e4f613"}};
    c->RewardedAdUnits = {{"Rewarded", "b7e2d4a9c1f84b3e8d62a5c9f0e1d724"}};
    c->BannerAdUnits = {{"Banner", "c4d8e1f2a3b94c5d8e71f6a2b3c4d835"}};
    return c;
}

// The unit names are the same as on Android; only the ids differ.
std::shared_ptr<MoPubAdManagerConfig> IOSAdUnits() {
    auto c = std::make_shared<MoPubAdManagerConfig>();
    c->InterstitialAdUnits = {{"Interstitial", "d2e9f3a4b5c64d7e9f82a7b3c4d5e946"}};
    c->RewardedAdUnits = {{"Rewarded", "e8f1a2b3c4d54e6f9a13b8c4d5e6f057"}};
    c->BannerAdUnits = {{"Banner", "f5a6b7c8d9e04f1a8b24c9d5e6f7a168"}};
    return c;
}

// Fields not assigned here keep the defaults of the config type.
std::shared_ptr<AdditionalNetworkConfig> AdditionalNetworks() {
    auto n = std::make_shared<AdditionalNetworkConfig>();
    n->AdMobAppIdAndroid = "ca-app-pub-0000000000000000~1111111111";
    n->PangleAppIdAndroid = "5123456";
    n->IronSourceAppKeyAndroid = "hs1a2b3c4d";
    n->FyberAppIdAndroid = "123456";
    n->InmobiAppIdAndroid = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
    n->TapjoySDKKeyAndroid = "hsTapKeyAndroid0000000000000001";
    n->VungleAppIdAndroid = "5f0a1b2c3d4e5f6a7b8c9d0e";
    n->VideoNetworkGameIdAndroid = "3712345";
    n->MintegralAppIdAndroid = "141234";
    n->MintegralAppKeyAndroid = "0123456789abcdef0123456789abcdef";
    // iOS and pre-bid ids are authored but nothing on Android reads them.
    n->AdMobAppIdIOS = "ca-app-pub-0000000000000000~2222222222";
    n->IronSourceAppKeyIOS = "hs5e6f7a8b";
    return n;
}

sdk::mediation::DemandTable SimulatedDemand() {
    sdk::mediation::DemandTable d;
    // ECPMs are revenue per thousand impressions; weights are how often each line item wins.
    d.Banner = {
        {"AdMob", 0.45, "estimated", 5},
        {"Pangle", 0.30, "exact", 2},
        {"InMobi", 0.25, "publisher_defined", 1},
        {"Vungle", 0.35, "undisclosed", 1},
    };
    // The weights add up to 5 + 3 + 1 + 1 = 10, so AdMob wins about half of these and ironSource
    // three in ten. At 7.20 per thousand, one impression is worth 0.0072.
    d.Interstitial = {
        {"AdMob", 7.20, "estimated", 5},
        {"ironSource", 8.40, "exact", 3},
        {"Mintegral", 5.10, "publisher_defined", 1},
        {"Fyber", 4.60, "undisclosed", 1},
    };
    // The highest ECPM does not win most often here: ironSource pays more, but AdMob has the
    // larger weight.
    d.Rewarded = {
        {"AdMob", 13.50, "estimated", 5},
        {"ironSource", 15.00, "exact", 3},
        {"Tapjoy", 9.80, "publisher_defined", 1},
        {"Vungle", 11.20, "undisclosed", 1},
    };
    d.Rewards = {{"coins", 10}};
    d.Country = "US";
    return d;
}

// All times are in seconds.
sdk::mediation::NetworkSchedule SimulatedSchedule() {
    sdk::mediation::NetworkSchedule s;
    s.InitializeSeconds = 0.25f;
    s.LoadSeconds = 0.6f;
    s.ExpireSeconds = 0; // the desktop run is short: loaded ads keep
    // Held apart from ExpireSeconds, so the zero above does not change it.
    s.ScriptedExpireSeconds = 5;
    s.RewardedSeconds = 5;
    s.InterstitialSeconds = 3;
    s.CloseSeconds = 2;
    s.BannerRefreshSeconds = 30;
    return s;
}

} // namespace heist::content::ads
