/*
 * Sends app events to the Facebook SDK and starts that SDK when needed. Initialize and each return
 * from pause take the same path: activate the app if the SDK is ready, otherwise ask it to
 * initialize and finish in InitCallback. All SendEvent overloads meet in Log, which holds the
 * readiness check.
 */
#include "services/analytics/FacebookAnalyticsHandler.h"

#include "engine/log/Log.h"
#include "sdks/facebook/FB.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/consent/GDPRManager.h"

namespace Tesselark::Quillgate::Production {

using heist::sdks::facebook::FB;

void FacebookAnalyticsHandler::Initialize() {
    if (FB::IsInitialized())
        FB::ActivateApp();
    else
        FB::Init([this] { InitCallback(); });
}

void FacebookAnalyticsHandler::InitCallback() {
    if (!FB::IsInitialized()) {
        engine::Log::Warning("Failed to Initialize the Facebook SDK");
        return;
    }
    FB::ActivateApp();
    // Consent is read at this moment, which makes up for any SetConsentStatus call that came too
    // early to be applied.
    bool canCollect = _canCollect ? _canCollect() : AnalyticsServices::Consent().CanCollectPersonalInfo();
    FB::Mobile::SetAdvertiserIDCollectionEnabled(canCollect);
}

void FacebookAnalyticsHandler::OnApplicationPause(bool paused) {
    if (paused) return;
    // An initialization that failed earlier gets another try on each resume.
    if (FB::IsInitialized())
        FB::ActivateApp();
    else
        FB::Init([this] { InitCallback(); });
}

// An empty optional means no value at all, so a value of 0 is still passed on as a value; likewise
// a null map differs from an empty one.
void FacebookAnalyticsHandler::Log(std::string_view name, std::optional<float> value,
                                   const Parameters* parameters) {
    if (!FB::IsInitialized()) {
        engine::Log::Warning("Facebook Analytics not initialized");
        return;
    }
    FB::LogAppEvent(name, value, parameters);
}

void FacebookAnalyticsHandler::SendEvent(std::string_view eventName) {
    Log(eventName, std::nullopt, nullptr);
}
void FacebookAnalyticsHandler::SendEvent(std::string_view eventName, float value) {
    Log(eventName, value, nullptr);
}
void FacebookAnalyticsHandler::SendEvent(std::string_view label, const Parameters& parameters) {
    Log(label, std::nullopt, &parameters);
}
void FacebookAnalyticsHandler::SendEvent(std::string_view label, const Parameters& parameters, float value) {
    Log(label, value, &parameters);
}

void FacebookAnalyticsHandler::SetConsentStatus(bool consentStatus) {
    if (FB::IsInitialized()) FB::Mobile::SetAdvertiserIDCollectionEnabled(consentStatus);
}

} // namespace Tesselark::Quillgate::Production
