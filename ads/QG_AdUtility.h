#pragma once
// The one way game code reaches ads, always on the first configured ad unit
// of each format. The rewarded contract: ask HasRewardedVideo, show with your
// own placement, listen to OnRewardedAdWatched and grant only when the
// placement is yours and the result is REWARD. Every subscriber hears every
// outcome. A show that did not start (false) yields no outcome; one that did
// yields exactly one, on a later frame. Main thread only.
#include "ads/AdResult.h"
#include "engine/core/Event.h"

#include <string>
#include <string_view>

class QG_AdUtility {
public:
    using AdResult = Tesselark::Quillgate::AdResult;

    // (ad unit id, placement given to the show, result)
    static inline engine::Event<std::string, std::string, AdResult> OnRewardedAdWatched;
    // (ad unit id, target of the latest interstitial show, result)
    static inline engine::Event<std::string, std::string, AdResult> OnInterstitialAdWatched;

    static bool HasRewardedVideo();
    // True when a video was ready; false, and no outcome follows, otherwise.
    static bool ShowRewardedAd(std::string_view from);
    static bool ShowRewardedPrivate(std::string_view from) { return ShowRewardedAd(from); }
    static void RequestRewardedAd();

    // True when an interstitial shows now (loaded and allowed by the pacing); false otherwise.
    // The game never waits for its end.
    static bool ShowInterstitialAd(std::string_view target);
    static bool IsInterstitialReady();
    static void RequestInterstitialAd();

    static void RequestBanner();
    static void ShowBanner();
    static void HideBanner();

    // Outcome relays from the ad layer: raise the event, then ask for the next ad.
    static void HandleRewardedAdShow(const std::string& unitId, const std::string& from, AdResult result);
    static void HandleInterstitialAdShow(const std::string& unitId, AdResult result);
};
