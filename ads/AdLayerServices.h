#pragma once
// What the ad layer needs of the services SDK beyond its main object: the
// analytics facade and manager, game-progress tracing, the attribution
// tracker with its ad goals and event tokens, conversion values and the
// first-day test, the user properties that sum shown ads and revenue, the
// revenue milestones and the saved consent flag. The ad layer reaches them
// only through Current(); the defaults are those services themselves, and a
// test or tool may Set() its own.
#include "sdks/analytics/AnalyticsParameters.h"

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
};

} // namespace Tesselark::Quillgate
