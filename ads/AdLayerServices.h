#pragma once
// What the ad layer needs of the services SDK beyond its main object: the
// analytics facade and manager, game-progress tracing, the attribution
// tracker with its ad goals and event tokens, conversion values and the
// first-day test, the user properties that sum shown ads and revenue, the
// revenue milestones, the saved consent flag, the interstitial show gap, the
// document store and the authored app id. The ad layer reaches them
// only through Current(); the defaults are those services themselves, and a
// test or tool may Set() its own.
#include "sdks/analytics/AnalyticsParameters.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tesselark::Quillgate {

class AdLayerServices {
public:
    using Parameters = heist::sdk::AnalyticsParameters;
    // Attribution callback parameters, in the order they are added.
    using TextPairs = std::vector<std::pair<std::string, std::string>>;

    virtual ~AdLayerServices() = default;

    static AdLayerServices& Current();
    // Null goes back to the defaults.
    static void Set(std::shared_ptr<AdLayerServices> services);

    // ---- analytics ----
    // QG_AnalyticsUtility's sends; `parameters` may be extended with the tracing keys.
    virtual void SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                         bool withGameProgressTracing, bool isFunnelEvent);
    virtual void SendEvent(std::string_view eventName, bool withGameProgressTracing, bool isFunnelEvent);
    // Straight to the analytics manager: no tracing, no funnel event.
    virtual void SendAnalyticManagerEvent(std::string_view eventName, const Parameters& parameters);
    // Records the level of this ad opportunity for later tracing parameters.
    virtual void UpdateLastLevelIndex();

    // ---- attribution ----
    virtual void TrackEvent(const std::string& eventToken, const TextPairs& callbackParameters,
                            bool withGameProgressTracing);
    virtual std::string GetInterstitialOpportunityEventId();
    virtual std::string GetRewardedOpportunityEventId();
    virtual std::string GetInterstitialEventId();
    virtual std::string GetRewardedEventId();
    virtual bool IsInFirstDay();
    virtual int CurrentConversionValue();
    // Ad goals: one more rewarded video or interstitial offered to the player.
    virtual void SetRewardedAdCount();
    virtual void SetInterstitialAdCount();

    // ---- user properties ----
    virtual void Increase_QG_count_Banner(int amount);
    virtual void Increase_QG_count_INT(int amount);
    virtual void Increase_QG_count_RV(int amount);
    virtual void Increase_QG_undisclosed_Banner(int amount);
    virtual void Increase_QG_undisclosed_INT(int amount);
    virtual void Increase_QG_undisclosed_RV(int amount);
    virtual void Increase_QG_estLTV_Banner(double amount);
    virtual void Increase_QG_estLTV_INT(double amount);
    virtual void Increase_QG_estLTV_RV(double amount);
    virtual double QG_estLTV_ALL_DOUBLE();
    // The property's text, as attribution events carry it.
    virtual std::string QG_estLTV_ALL();
    // Revenue milestones reached by this total.
    virtual void SendEstLTVUpdatedEvents(double totalEstLTV);

    // ---- consent ----
    virtual bool QG_GDPR_CONSENT();

    // ---- configuration ----
    // Seconds between interstitials, as remote configuration last set it.
    virtual int InterstitialShowGap();
    // The store's app id for the ad SDK's open report; empty without a main object.
    virtual std::string AppleAppId();
    using Document = std::map<std::string, std::any>;
    // Asks the document store; it may never answer.
    virtual void GetDocument(const std::string& collection, const std::string& document,
                             const std::string& documentIdentifier,
                             std::function<void(const Document&)> onReceived);
};

} // namespace Tesselark::Quillgate
