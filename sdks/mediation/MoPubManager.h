#pragma once
// The SDK's event hub. Every event runs on the main thread in the queue phase
// of a later frame than the call that caused it (never inside an SDK call),
// and each passes the ad unit id first. Order per ad:
//   load:     OnImpressionTrackedEvent, OnAdapterResponseTimeEvent, then the
//             format's loaded event (banners: OnAdLoadedEvent with the height);
//             or the format's failed event with an error text
//   show:     OnInterstitialShownEvent ... OnInterstitialDismissedEvent;
//             OnRewardedVideoShownEvent, then OnRewardedVideoReceivedRewardEvent
//             or OnRewardedVideoFailedToPlayEvent or neither, then
//             OnRewardedVideoClosedEvent
//   expiry:   the format's expired event, for a loaded ad that was not shown
// The simulated network tracks a full-screen ad's impression as it loads, so
// the revenue known at a show is that of the ad shown.
#include "engine/core/Event.h"
#include "sdks/mediation/ImpressionData.h"
#include "sdks/mediation/MoPubTypes.h"

#include <string>

namespace heist::sdk::mediation {

class MoPubManager {
public:
    using Id = std::string;

    static inline engine::Event<Id> OnSdkInitializedEvent;

    // Banners.
    static inline engine::Event<Id, float> OnAdLoadedEvent;
    static inline engine::Event<Id, std::string> OnAdFailedEvent;
    static inline engine::Event<Id> OnAdClickedEvent;
    static inline engine::Event<Id> OnAdExpandedEvent;
    static inline engine::Event<Id> OnAdCollapsedEvent;

    // Interstitials.
    static inline engine::Event<Id> OnInterstitialLoadedEvent;
    static inline engine::Event<Id, std::string> OnInterstitialFailedEvent;
    static inline engine::Event<Id> OnInterstitialShownEvent;
    static inline engine::Event<Id> OnInterstitialClickedEvent;
    static inline engine::Event<Id> OnInterstitialDismissedEvent;
    static inline engine::Event<Id> OnInterstitialExpiredEvent;

    // Rewarded videos.
    static inline engine::Event<Id> OnRewardedVideoLoadedEvent;
    static inline engine::Event<Id, std::string> OnRewardedVideoFailedEvent;
    static inline engine::Event<Id> OnRewardedVideoExpiredEvent;
    static inline engine::Event<Id> OnRewardedVideoShownEvent;
    static inline engine::Event<Id> OnRewardedVideoClickedEvent;
    static inline engine::Event<Id, std::string> OnRewardedVideoFailedToPlayEvent;
    static inline engine::Event<Id, std::string, float> OnRewardedVideoReceivedRewardEvent;
    static inline engine::Event<Id> OnRewardedVideoClosedEvent;
    static inline engine::Event<Id> OnRewardedVideoLeavingApplicationEvent;

    static inline engine::Event<Id, ImpressionData> OnImpressionTrackedEvent;
    // Seconds the serving network took to answer.
    static inline engine::Event<Id, float> OnAdapterResponseTimeEvent;

    // Consent.
    static inline engine::Event<> OnConsentDialogLoadedEvent;
    static inline engine::Event<std::string> OnConsentDialogFailedEvent;
    static inline engine::Event<> OnConsentDialogShownEvent;
    // (old status, new status, can collect personal information)
    static inline engine::Event<ConsentStatus, ConsentStatus, bool> OnConsentStatusChangedEvent;
};

} // namespace heist::sdk::mediation
