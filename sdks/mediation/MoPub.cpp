/*
 * Passes the SDK's static calls on to SimulatedNetwork, adding the ad format where several formats
 * share one call there. It keeps no state of its own: readiness, consent and the request log are
 * read from the network at the time of the call. Two methods do more than forward: a banner
 * refresh works out its position from the request log, and the consent check combines two of the
 * network's answers. Arguments the simulation has no use for are accepted and dropped.
 */
#include "sdks/mediation/MoPub.h"

#include "sdks/mediation/SimulatedNetwork.h"

namespace heist::sdk::mediation {
namespace {
using Net = SimulatedNetwork;
} // namespace

void MoPub::InitializeSdk(const SdkConfiguration& configuration) {
    Net::InitializeSdk(configuration);
}
bool MoPub::IsSdkInitialized() {
    return Net::IsSdkInitialized();
}
std::string MoPub::SdkName() {
    return "HeistMediation 1.0 (simulated)";
}
void MoPub::ReportApplicationOpen(const std::string& iTunesAppId) {
    Net::ReportApplicationOpen(iTunesAppId);
}
void MoPub::EnableLocationSupport(bool shouldUseLocation) {
    Net::EnableLocationSupport(shouldUseLocation);
}
void MoPub::LoadBannerPluginsForAdUnits(const std::vector<std::string>& ids) {
    Net::LoadPlugins(AdFormat::Banner, ids);
}
void MoPub::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& ids) {
    Net::LoadPlugins(AdFormat::Interstitial, ids);
}
void MoPub::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& ids) {
    Net::LoadPlugins(AdFormat::Rewarded, ids);
}

// Position and size only fill the shared parameter list: the network logs them with the request
// but stores a position just for banners. The user data keywords go no further than this call.
void MoPub::RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                  const std::string& /*userDataKeywords*/) {
    Net::Request(AdFormat::Interstitial, adUnitId, keywords, AdPosition::Centered,
                 MaxAdSize::Width320Height50);
}
bool MoPub::IsInterstitialReady(const std::string& adUnitId) {
    return Net::IsLoaded(AdFormat::Interstitial, adUnitId);
}
void MoPub::ShowInterstitialAd(const std::string& adUnitId) {
    Net::Show(AdFormat::Interstitial, adUnitId);
}
void MoPub::DestroyInterstitialAd(const std::string& adUnitId) {
    Net::Destroy(AdFormat::Interstitial, adUnitId);
}

// Only the unit id and keywords reach the network. Mediation settings, coordinates and the
// customer id have no effect, so the null and 99999.0 defaults need no handling here.
void MoPub::RequestRewardedVideo(const std::string& adUnitId, const MediationSettings* /*mediationSettings*/,
                                 const std::string& keywords, const std::string& /*userDataKeywords*/,
                                 double /*latitude*/, double /*longitude*/,
                                 const std::string& /*customerId*/) {
    Net::Request(AdFormat::Rewarded, adUnitId, keywords, AdPosition::Centered, MaxAdSize::Width320Height50);
}
bool MoPub::HasRewardedVideo(const std::string& adUnitId) {
    return Net::IsLoaded(AdFormat::Rewarded, adUnitId);
}
void MoPub::ShowRewardedVideo(const std::string& adUnitId, const std::optional<std::string>& /*customData*/) {
    Net::Show(AdFormat::Rewarded, adUnitId);
}
std::vector<Reward> MoPub::GetAvailableRewards(const std::string& adUnitId) {
    return Net::Rewards(adUnitId);
}
void MoPub::SelectReward(const std::string& adUnitId, const Reward& selectedReward) {
    Net::SelectReward(adUnitId, selectedReward);
}

void MoPub::RequestBanner(const std::string& adUnitId, AdPosition position, MaxAdSize maxAdSize,
                          const std::string& keywords, const std::string& /*userDataKeywords*/) {
    Net::Request(AdFormat::Banner, adUnitId, keywords, position, maxAdSize);
}
void MoPub::ShowBanner(const std::string& adUnitId, bool shouldShow) {
    Net::ShowBanner(adUnitId, shouldShow);
}
void MoPub::RefreshBanner(const std::string& adUnitId, const std::string& keywords,
                          const std::string& /*userDataKeywords*/) {
    // Only a banner that exists reloads; it keeps its place.
    if (!Net::BannerExists(adUnitId)) return;
    // The log is in call order, so the last banner entry wins: after requests at TopLeft and then
    // TopCenter, the refresh asks for TopCenter. Entries of other formats under the same id are
    // skipped, as they carry a filler position.
    AdPosition position = AdPosition::BottomCenter;
    for (const NetworkRequest& r : Net::RequestsFor(adUnitId))
        if (r.Format == AdFormat::Banner) position = r.Position;
    Net::Request(AdFormat::Banner, adUnitId, keywords, position, MaxAdSize::Width320Height50);
}
void MoPub::DestroyBanner(const std::string& adUnitId) {
    Net::Destroy(AdFormat::Banner, adUnitId);
}

bool MoPub::IsGdprApplicable() {
    return Net::IsGdprApplicable();
}
// Only an undecided person is asked. Denied counts as a decision, so revoking consent does not
// bring the dialog back.
bool MoPub::ShouldShowConsentDialog() {
    return Net::IsGdprApplicable() && Net::Consent() == ConsentStatus::Unknown;
}
void MoPub::LoadConsentDialog() {
    Net::LoadConsentDialog();
}
bool MoPub::IsConsentDialogReady() {
    return Net::IsConsentDialogReady();
}
void MoPub::ShowConsentDialog() {
    Net::ShowConsentDialog();
}
bool MoPub::CanCollectPersonalInfo() {
    return Net::CanCollectPersonalInfo();
}
ConsentStatus MoPub::CurrentConsentStatus() {
    return Net::Consent();
}
// The new status can be read as soon as this returns, while the change event follows on a later
// frame.
void MoPub::PartnerApi_GrantConsent() {
    Net::ChangeConsent(ConsentStatus::Consented);
}
void MoPub::PartnerApi_RevokeConsent() {
    Net::ChangeConsent(ConsentStatus::Denied);
}

} // namespace heist::sdk::mediation
