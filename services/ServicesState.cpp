/*
 * Puts the static state of the services and of the SDK layers they sit on back to its starting
 * point with one call. It holds no state itself and only runs the separate resets one after
 * another, the services' own first and the SDK side last.
 */
#include "services/ServicesState.h"

#include "sdks/firebase/Crashlytics.h"
#include "sdks/firebase/FirebaseApp.h"
#include "sdks/firebase/RemoteConfig.h"
#include "sdks/review/StoreReview.h"
#include "sdks/social/PlatformSocial.h"
#include "services/Quillgate.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/boot/QuillgateInitializer.h"
#include "services/deeplinks/DeepLinkManager.h"
#include "services/iplocation/IPLocation.h"
#include "services/remote_config/FirebaseManager.h"
#include "services/remote_config/FirebaseRCManager.h"
#include "services/remote_config/RCDefaultValues.h"
#include "services/remote_config/RCManager.h"
#include "services/stubs/FirebaseAuthManager.h"
#include "services/stubs/NotificationManager.h"

namespace heist::services {

// A service that gains static state needs its own reset in this list, or that state carries over
// into the next run played in the same process.
void ResetServicesState() {
    using namespace Tesselark::Quillgate;
    Quillgate::ResetStaticState();
    AnalyticsServices::ResetStaticState();
    QuillgateModule::Scripts::QuillgateInitializer::ResetStaticState();
    ABTRConfig::RCManager::ResetStaticState();
    ABTRConfig::RCDefaultValues::ResetStaticState();
    Production::FirebaseManager::ResetStaticState();
    Production::FirebaseRCManager::ResetStaticState();
    Production::NotificationManager::ResetStaticState();
    IPLocation::IPLocation::Reset();
    Production::FirebaseAuthManager::ResetStaticState();
    DeepLinkManager::ResetStaticState();
    // From here down the SDK side is cleared, once the services above have been reset.
    heist::sdk::firebase::RemoteConfig::Reset();
    heist::sdk::firebase::FirebaseApp::Reset();
    heist::sdk::firebase::Crashlytics::Reset();
    heist::sdk::social::PlatformSocial::Reset();
    heist::sdk::review::StoreReview::Reset();
}

} // namespace heist::services
