/*
 * Owns the process-wide analytics, attribution, conversion-value and consent managers together
 * with the settings they start from. Everything sits in one function-local static: the settings
 * exist as soon as it is touched, while the managers are built together on the first request for
 * any of them. Accessors hand out references into that static, so a reference to a manager is good
 * only until ResetStaticState replaces it.
 */
#include "services/analytics/AnalyticsServices.h"

#include "sdks/attribution/Tracker.h"
#include "sdks/facebook/FB.h"
#include "sdks/firebase_analytics/FirebaseAnalytics.h"
#include "sdks/gameanalytics/GameAnalytics.h"
#include "services/analytics/AnalyticManager.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "services/analytics/TouchTrackingManager.h"
#include "services/consent/GDPRManager.h"
#include "services/tracking/AppTrackingManager.h"
#include "services/tracking/ConversionValuesManager.h"
#include "services/tracking/QG_AppTrackingAnalyticUtility.h"
#include "services/user/FirebaseUserAnalytics.h"
#include "services/user/SessionCounter.h"
#include "services/user/UserProperties.h"

#include <memory>

namespace Tesselark::Quillgate {
namespace {

// The authored defaults of this build; tokens are local to the stand-ins.
AppTrackingManagerConfig AuthoredTrackingConfig() {
    AppTrackingManagerConfig c;
    c.appToken = "hst7k2q9w4xe";
    c.interstitialEventId = "int_show";
    c.interstitialOppEventId = "int_opp";
    c.rewardedEventId = "rv_show";
    c.rewardedOppEventId = "rv_opp";
    c.ucsId = "ucs_chg";
    return c;
}

QG_AppTrackingConfig AuthoredTokens() {
    QG_AppTrackingConfig c;
    c.AdGoal1ID = "ad_goal_1";
    c.AdGoal2ID = "ad_goal_2";
    c.AdGoal3ID = "ad_goal_3";
    c.RemoteConfigToken = "rc_token";
    return c;
}

// The four pointers are either all null or all set once creation is done; Created() relies on this
// by testing only the first.
struct Services {
    AppTrackingManagerConfig TrackingConfig = AuthoredTrackingConfig();
    QG_AppTrackingConfig Tokens = AuthoredTokens();
    std::unique_ptr<Production::AnalyticManager> Analytics;
    std::unique_ptr<Production::AppTrackingManager> AppTracking;
    std::unique_ptr<BIToQGOverFirestore::ConversionValuesManager> ConversionValues;
    std::unique_ptr<Production::GDPRManager> Consent;
};

Services& S() {
    static Services services;
    return services;
}

// All four at once, in their fixed order, whichever is asked for first.
Services& Created() {
    auto& s = S();
    // Analytics is stored before the next manager is built, so a later constructor may ask for an
    // earlier manager. It must not ask for itself or a later one: this test would already pass and
    // a null pointer would be dereferenced.
    if (!s.Analytics) {
        s.Analytics = std::make_unique<Production::AnalyticManager>();
        s.AppTracking = std::make_unique<Production::AppTrackingManager>();
        s.ConversionValues = std::make_unique<BIToQGOverFirestore::ConversionValuesManager>();
        s.Consent = std::make_unique<Production::GDPRManager>();
    }
    return s;
}

} // namespace

Production::AnalyticManager& AnalyticsServices::Analytics() {
    return *Created().Analytics;
}
Production::AppTrackingManager& AnalyticsServices::AppTracking() {
    return *Created().AppTracking;
}
BIToQGOverFirestore::ConversionValuesManager& AnalyticsServices::ConversionValues() {
    return *Created().ConversionValues;
}
Production::GDPRManager& AnalyticsServices::Consent() {
    return *Created().Consent;
}

AppTrackingManagerConfig& AnalyticsServices::TrackingConfig() {
    // Goes through S() rather than Created(), so settings can be changed without bringing the
    // managers into being.
    return S().TrackingConfig;
}
QG_AppTrackingConfig& AnalyticsServices::AppTrackingTokens() {
    return S().Tokens;
}

void AnalyticsServices::ResetStaticState() {
    // The stand-ins first: none may call back into a manager about to go.
    heist::sdks::attribution::Tracker::Reset();
    heist::sdks::facebook::FB::Reset();
    heist::sdks::firebase_analytics::FirebaseAnalytics::Reset();
    heist::sdks::gameanalytics::GameAnalytics::Reset();

    // Assigning a fresh Services destroys the old managers and restores the authored settings; new
    // managers appear only at the next request. Static signals and state are cleared afterwards,
    // so anything the managers' destructors leave there is wiped too.
    S() = Services();
    Production::AnalyticManager::ResetHandlers();
    AnalyticBindings::InGameAnalyticsProvider::ResetStaticState();
    Scripts::TouchTrackingManager::TouchDownTracked.Clear();
    Scripts::TouchTrackingManager::TouchUpTracked.Clear();
    User::UserProperties::ResetStaticState();
    QuillgateCommon::AnalyticManager::Classes::FirebaseUserAnalytics::ResetStaticState();
    SessionCounter::ResetStaticState();
    QG_AppTrackingAnalyticUtility::ResetStaticState();
    BIToQGOverFirestore::ConversionValuesManager::ConversionValueChanged.Clear();
}

} // namespace Tesselark::Quillgate
