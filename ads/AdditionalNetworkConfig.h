#pragma once
// App ids and keys of the networks the mediation SDK (and the pre-bid SDK)
// reach beyond it; authored with the game. An empty text means the network
// is not configured. Only the Android ironSource, Pangle, Mintegral, Fyber,
// Vungle, InMobi, game-id video network and Tapjoy fields are read.
#include <string>

namespace Tesselark::Quillgate {

class AdditionalNetworkConfig {
public:
    std::string AdMobAppIdAndroid, AdMobAppIdIOS;
    std::string PangleAppIdAndroid, PangleAppIdIOS;
    std::string IronSourceAppKeyIOS, IronSourceAppKeyAndroid;
    std::string FyberAppIdAndroid, FyberAppIdIOS;
    std::string InmobiAppIdAndroid, InmobiAppIdIOS;
    std::string TapjoySDKKeyAndroid, TapjoySDKKeyIOS;
    std::string VungleAppIdAndroid, VungleAppIdIOS;
    std::string VideoNetworkGameIdAndroid, VideoNetworkGameIdIOS;
    std::string MintegralAppIdAndroid, MintegralAppIdIOS;
    std::string MintegralAppKeyAndroid, MintegralAppKeyIOS;
    std::string AmazonAPIKeyAndroid, AmazonAPIKeyIOS;
    std::string AmazonBannerIdAndroid, AmazonBannerIdIOS;
    std::string AmazonInterstitialIdAndroid, AmazonInterstitialIdIOS;
    std::string AmazonRewardedIdAndroid, AmazonRewardedIdIOS;

    void LogAll() const {}
};

} // namespace Tesselark::Quillgate
