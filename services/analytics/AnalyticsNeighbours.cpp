/*
 * Passes the SDK main object's calls on to the managers in AnalyticsServices and to static classes
 * such as UserProperties and SessionCounter, and relays session, consent and location signals back
 * through its own. Hardly any state is kept here: just the optional _others and three
 * subscriptions. Whether _others is set decides where the country comes from, and the constructor,
 * destructor and lookup methods all test it the same way. Handlers attached in the constructor
 * capture this, so the destructor has to undo each of them.
 */
#include "services/analytics/AnalyticsNeighbours.h"

#include "engine/core/GameObject.h"
#include "sdks/attribution/Tracker.h"
#include "services/Quillgate.h"
#include "services/analytics/AnalyticManager.h"
#include "services/analytics/AnalyticsFacade.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/FirebaseAnalyticsHandler.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "services/consent/GDPRManager.h"
#include "services/iplocation/IPLocation.h"
#include "services/tracking/AppTrackingManager.h"
#include "services/tracking/ConversionValuesManager.h"
#include "services/tracking/IOSATTConversionManager.h"
#include "services/tracking/QG_AppTrackingAnalyticUtility.h"
#include "services/user/SessionCounter.h"
#include "services/user/UserProperties.h"

namespace Tesselark::Quillgate {

// Asking for the consent service here creates all four analytics services if none exists yet, so
// authored settings have to be changed before this object is built.
AnalyticsNeighbours::AnalyticsNeighbours(std::unique_ptr<SdkNeighbours> others) : _others(std::move(others)) {
    _session = SessionCounter::OnSessionCountChanged.Attach([this] { OnSessionCountChanged.Raise(); });
    // The change is only re-raised. Nothing here passes it on to analytics or attribution; that
    // happens when SetAnalyticsConsentStatus and TrackConsentChange are called.
    _consent = AnalyticsServices::Consent().OnConsentStatusChanged().Attach(
        [this](Consent::Status o, Consent::Status n, bool canCollect) {
            OnConsentStatusChanged.Raise(o, n, canCollect);
        });
    // Exactly one location source is attached. The services' own lookup hands over its data, which
    // is dropped: listeners get a bare signal and read CountryCode() themselves.
    if (_others)
        _location = _others->LocationObtained.Attach([this] { LocationObtained.Raise(); });
    else
        _location = IPLocation::IPLocation::LocationObtained.Attach(
            [this](const IPLocation::IPLocation::IPLocationData&) { LocationObtained.Raise(); });
    // The source is a callback, not a value, so the conversion-value manager gets the country
    // known at the moment it asks, even if the lookup finishes long after construction.
    AnalyticsServices::ConversionValues().SetCountrySource([this] { return CountryCode(); });
}

// Runs while _others is still alive, since members are destroyed after the body, so its signal can
// still be detached. The same test as in the constructor picks the signal that _location belongs
// to.
AnalyticsNeighbours::~AnalyticsNeighbours() {
    SessionCounter::OnSessionCountChanged.Detach(_session);
    AnalyticsServices::Consent().OnConsentStatusChanged().Detach(_consent);
    if (_others)
        _others->LocationObtained.Detach(_location);
    else
        IPLocation::IPLocation::LocationObtained.Detach(_location);
    // The country source captured this as well; leaving it set would let the conversion-value
    // manager call into a destroyed object.
    AnalyticsServices::ConversionValues().SetCountrySource(nullptr);
}

void AnalyticsNeighbours::InitializeGameProgressTracing() {
    AnalyticBindings::InGameAnalyticsProvider::Initialize();
}
namespace {
// The services' runners live under the SDK main object when there is one.
engine::GameObject* MainObject() {
    // Instance() is called only when one of the two flags is set. Otherwise the result is null and
    // the runners are given no parent.
    Quillgate* q = Quillgate::Initialized || Quillgate::Started ? Quillgate::Instance() : nullptr;
    return q ? q->GetGameObject() : nullptr;
}
} // namespace

void AnalyticsNeighbours::InitializeAnalytics() {
    // The parent is set before Initialize, so that it is already known if initialization starts a
    // runner.
    AnalyticsServices::Analytics().SetRunnerParent(MainObject());
    AnalyticsServices::Analytics().Initialize();
}
void AnalyticsNeighbours::EnableAnalytics() {
    AnalyticsServices::Analytics().EnableAnalytics();
}
void AnalyticsNeighbours::AnalyticsApplicationPause(bool paused) {
    AnalyticsServices::Analytics().OnApplicationPause(paused);
}
void AnalyticsNeighbours::SetAnalyticsConsentStatus(bool canCollect) {
    AnalyticsServices::Analytics().SetConsentStatus(canCollect);
}
void AnalyticsNeighbours::SendAnalyticsEvent(const std::string& name, const Parameters& parameters) {
    // The facade takes a non-const map because tracing may be merged into it, while the caller's
    // map here is const. With both flags false, neither tracing nor a funnel event is added.
    Parameters copy = parameters;
    AnalyticsFacade::SendEventWithParameters(name, copy, false, false);
}

void AnalyticsNeighbours::InitializeAppTrackingManager() {
    AnalyticsServices::AppTracking().SetRunnerParent(MainObject());
    // The settings are handed over at this call, so changes to TrackingConfig() belong before it.
    AnalyticsServices::AppTracking().Initialize(AnalyticsServices::TrackingConfig());
}
void AnalyticsNeighbours::RegisterAppForNetworkAttribution() {
    ATTrackingHelper::IOSATTConversionManager::SkAdNetworkRegisterAppForNetworkAttribution();
}
void AnalyticsNeighbours::RequestAdvertisingId(std::function<void(std::string)> onAnswer) {
    heist::sdks::attribution::Tracker::GetGoogleAdId(std::move(onAnswer));
}
void AnalyticsNeighbours::TrackConsentChange(bool canCollect) {
    AnalyticsServices::AppTracking().TrackUCS(canCollect);
}
std::string AnalyticsNeighbours::RemoteConfigToken() const {
    // Reads the settings only, so it works without creating the managers.
    return AnalyticsServices::AppTrackingTokens().RemoteConfigToken;
}

void AnalyticsNeighbours::SendAttributionEvent(const std::string& token,
                                               const Parameters& callbackParameters) {
    QG_AppTrackingAnalyticUtility::TextPairs pairs;
    // Attribution takes text pairs, so values are converted by the same rule as for Firebase: true
    // becomes "True", and an absent value becomes empty text but keeps its key.
    for (auto& [key, value] : callbackParameters)
        pairs.emplace_back(key, Production::FirebaseAnalyticsHandler::ValueText(value));
    QG_AppTrackingAnalyticUtility::SendAppTrackingAnalyticEvent(token, false, pairs);
}

void AnalyticsNeighbours::InitializeConversionValues() {
    AnalyticsServices::ConversionValues().Initialize();
}
void AnalyticsNeighbours::UpdateUserTrackingStatus() {
    AnalyticsServices::ConversionValues().UpdateUserTrackingStatus();
}

void AnalyticsNeighbours::SetQG_CGI(bool canGetInformation) {
    User::UserProperties::SetQG_CGI(canGetInformation ? 1 : 0);
}
void AnalyticsNeighbours::SetQG_BuildNumber(int buildNumber) {
    User::UserProperties::SetQG_BuildNumber(buildNumber);
}
void AnalyticsNeighbours::SetQG_ConfigInCache(const std::string& configId) {
    User::UserProperties::SetQG_ConfigInCache(configId);
}
void AnalyticsNeighbours::SetQG_ConfigApplied(const std::string& configId) {
    User::UserProperties::SetQG_ConfigApplied(configId);
}

void AnalyticsNeighbours::DayCountCalculation() {
    SessionCounter::DayCountCalculation();
}
void AnalyticsNeighbours::StartSessionCounter() {
    SessionCounter::Start();
}
void AnalyticsNeighbours::SessionCounterApplicationPause(bool paused) {
    SessionCounter::OnApplicationPause(paused);
}

bool AnalyticsNeighbours::SavedConsentFlag() const {
    // This is the stored flag, read through a static call; CanCollectPersonalInformation asks the
    // consent service itself, so the two are separate answers.
    return Production::GDPRManager::QG_GDPR_CONSENT();
}
void AnalyticsNeighbours::SaveConsentFlag(bool canCollect) {
    Production::GDPRManager::SetQG_GDPR_CONSENT(canCollect);
}
bool AnalyticsNeighbours::ShouldShowConsentDialog() const {
    return AnalyticsServices::Consent().ShouldShowConsentDialog();
}
void AnalyticsNeighbours::ShowConsentDialog() {
    AnalyticsServices::Consent().ShowConsentDialog();
}
bool AnalyticsNeighbours::CanCollectPersonalInformation() const {
    return AnalyticsServices::Consent().CanCollectPersonalInfo();
}

void AnalyticsNeighbours::FetchCountry(engine::Component* host) {
    if (_others)
        _others->FetchCountry(host);
    else
        IPLocation::IPLocation::FetchCountry(host);
}
bool AnalyticsNeighbours::IsCountryObtained() const {
    if (_others) return _others->IsCountryObtained();
    // Any status other than Obtained, a failed lookup included, counts as not obtained.
    return IPLocation::IPLocation::Data().Status ==
           IPLocation::IPLocation::IPLocationData::StatusType::Obtained;
}
std::string AnalyticsNeighbours::CountryCode() const {
    // The status is not checked here: before a lookup succeeds this returns whatever the source
    // holds at that time, so call IsCountryObtained first when the difference matters.
    return _others ? _others->CountryCode() : IPLocation::IPLocation::Data().Country;
}
} // namespace Tesselark::Quillgate
