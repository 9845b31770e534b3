/*
 * Forwards the ad layer's calls for analytics, attribution, user properties, consent and
 * configuration to the SDK classes that do the work. One static slot holds the object that
 * Current() hands out, and Set() swaps it, so a replacement that overrides the virtual methods
 * takes over calls made through Current() after that. The defaults keep no state of their own:
 * they read or write the SDK on each call, and exceptions pass through to the caller. AdManager
 * comes here for its opportunity events, shown-ad counts and consent flag.
 */
#include "ads/AdLayerServices.h"

#include "services/QG_AnalyticsUtility.h"
#include "services/Quillgate.h"
#include "services/analytics/AnalyticManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "services/consent/GDPRManager.h"
#include "services/remote_config/RCDefaultValues.h"
#include "services/stubs/FirestoreManager.h"
#include "services/tracking/AppTrackingManager.h"
#include "services/tracking/ConversionValuesManager.h"
#include "services/tracking/IOSATTConversionManager.h"
#include "services/tracking/QG_AppTrackingAnalyticUtility.h"
#include "services/user/FirebaseUserAnalytics.h"
#include "services/user/UserProperties.h"

namespace Tesselark::Quillgate {
namespace {

using User::UserProperties;

// A function-local static is built on first use, so Current() and Set() find a filled slot even
// when called during static initialisation. Returning the shared_ptr by reference lets Set()
// replace the held object.
std::shared_ptr<AdLayerServices>& Slot() {
    static std::shared_ptr<AdLayerServices> slot = std::make_shared<AdLayerServices>();
    return slot;
}

} // namespace

// The reference stays valid only as long as the slot, or another owner, keeps that object. Fetch
// it again after a Set() instead of storing it. The dereference relies on Set() never leaving the
// slot empty.
AdLayerServices& AdLayerServices::Current() {
    return *Slot();
}

// Null is turned into a fresh default object, which keeps the slot filled. The previous object is
// released here and destroyed if nobody else shares it.
void AdLayerServices::Set(std::shared_ptr<AdLayerServices> services) {
    Slot() = services ? std::move(services) : std::make_shared<AdLayerServices>();
}

// ---- analytics ----

void AdLayerServices::SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                              bool withGameProgressTracing, bool isFunnelEvent) {
    // `parameters` goes on by reference, so added keys land in the caller's object. AdManager
    // passes its own by-value copy, which leaves its callers' sets unchanged.
    QG_AnalyticsUtility::SendEventWithParameters(eventName, parameters, withGameProgressTracing,
                                                 isFunnelEvent);
}

void AdLayerServices::SendEvent(std::string_view eventName, bool withGameProgressTracing,
                                bool isFunnelEvent) {
    QG_AnalyticsUtility::SendEvent(eventName, withGameProgressTracing, isFunnelEvent);
}

void AdLayerServices::SendAnalyticManagerEvent(std::string_view eventName, const Parameters& parameters) {
    // Hands the manager a local copy, as this method only has const access to the caller's set.
    Parameters copy = parameters;
    AnalyticsServices::Analytics().SendEvent(eventName, copy);
}

void AdLayerServices::UpdateLastLevelIndex() {
    // AdManager calls this at the end of each show attempt, after the opportunity events have gone
    // out.
    AnalyticBindings::InGameAnalyticsProvider::UpdateLastLevelIndex();
}

// ---- attribution ----

void AdLayerServices::TrackEvent(const std::string& eventToken, const TextPairs& callbackParameters,
                                 bool withGameProgressTracing) {
    // The first argument is an attribution token, not an event name; the four getters below return
    // such ids.
    AnalyticsServices::AppTracking().TrackEvent(eventToken, callbackParameters, withGameProgressTracing);
}

std::string AdLayerServices::GetInterstitialOpportunityEventId() {
    return AnalyticsServices::AppTracking().GetInterstitialOpportunityEventId();
}
std::string AdLayerServices::GetRewardedOpportunityEventId() {
    return AnalyticsServices::AppTracking().GetRewardedOpportunityEventId();
}
std::string AdLayerServices::GetInterstitialEventId() {
    return AnalyticsServices::AppTracking().GetInterstitialEventId();
}
std::string AdLayerServices::GetRewardedEventId() {
    return AnalyticsServices::AppTracking().GetRewardedEventId();
}

bool AdLayerServices::IsInFirstDay() {
    return ATTrackingHelper::IOSATTConversionManager::IsInFirstDay();
}
int AdLayerServices::CurrentConversionValue() {
    return AnalyticsServices::ConversionValues().CurrentConversionValue();
}

void AdLayerServices::SetRewardedAdCount() {
    QG_AppTrackingAnalyticUtility::SetRewardedAdCount();
}
void AdLayerServices::SetInterstitialAdCount() {
    QG_AppTrackingAnalyticUtility::SetInterstitialAdCount();
}

// ---- user properties ----

void AdLayerServices::Increase_QG_count_Banner(int amount) {
    // The count methods add to a running total. AdManager passes 1 each time: for a banner when
    // the wrapper reports it loaded, for the other two formats just before it asks the wrapper to
    // show a ready ad.
    UserProperties::Increase_QG_count_Banner(amount);
}
void AdLayerServices::Increase_QG_count_INT(int amount) {
    UserProperties::Increase_QG_count_INT(amount);
}
void AdLayerServices::Increase_QG_count_RV(int amount) {
    UserProperties::Increase_QG_count_RV(amount);
}
void AdLayerServices::Increase_QG_undisclosed_Banner(int amount) {
    UserProperties::Increase_QG_undisclosed_Banner(amount);
}
void AdLayerServices::Increase_QG_undisclosed_INT(int amount) {
    UserProperties::Increase_QG_undisclosed_INT(amount);
}
void AdLayerServices::Increase_QG_undisclosed_RV(int amount) {
    UserProperties::Increase_QG_undisclosed_RV(amount);
}
void AdLayerServices::Increase_QG_estLTV_Banner(double amount) {
    UserProperties::Increase_QG_estLTV_Banner(amount);
}
void AdLayerServices::Increase_QG_estLTV_INT(double amount) {
    UserProperties::Increase_QG_estLTV_INT(amount);
}
void AdLayerServices::Increase_QG_estLTV_RV(double amount) {
    UserProperties::Increase_QG_estLTV_RV(amount);
}
double AdLayerServices::QG_estLTV_ALL_DOUBLE() {
    return UserProperties::QG_estLTV_ALL_DOUBLE();
}
std::string AdLayerServices::QG_estLTV_ALL() {
    return UserProperties::QG_estLTV_ALL();
}

void AdLayerServices::SendEstLTVUpdatedEvents(double totalEstLTV) {
    QuillgateCommon::AnalyticManager::Classes::FirebaseUserAnalytics::SendEstLTVUpdatedEvents(totalEstLTV);
}

// ---- consent ----

bool AdLayerServices::QG_GDPR_CONSENT() {
    // Read afresh on each call. AdManager::Restart asks for it every time and passes it to the
    // wrapper's initialisation, so a changed answer takes effect there at the next restart.
    return Production::GDPRManager::QG_GDPR_CONSENT();
}

// ---- configuration ----

int AdLayerServices::InterstitialShowGap() {
    // Nothing is cached here, so a value changed by remote configuration is seen on the next call.
    return ABTRConfig::RCDefaultValues::Instance()->InterstitialShowGap();
}

std::string AdLayerServices::AppleAppId() {
    // The main object may not exist yet or any more, hence the test before its rating
    // configuration is read.
    Quillgate* q = Quillgate::Instance();
    return q ? q->RatingSystemConfig.appleAppID : std::string();
}

void AdLayerServices::GetDocument(const std::string& collection, const std::string& document,
                                  const std::string& documentIdentifier,
                                  std::function<void(const Document&)> onReceived) {
    // The callback is passed on as it is, so whatever it captures must stay valid until an answer
    // comes, however late.
    Quillgate::FirestoreManager().GetDocumentFromFireStore(collection, document, documentIdentifier,
                                                           onReceived, true);
}

} // namespace Tesselark::Quillgate
