/*
 * Adapts the static MoPub calls and MoPubManager events to the consent interface. Calls and
 * answers go straight through, events are raised again on this object's own members, and the
 * status enum is converted on the way. Only the four subscriptions are stored, and they last from
 * constructor to destructor.
 */
#include "services/consent/MoPubMediationConsent.h"

#include "sdks/mediation/MoPub.h"
#include "sdks/mediation/MoPubManager.h"

namespace Tesselark::Quillgate {
namespace {

using heist::sdk::mediation::ConsentStatus;
using heist::sdk::mediation::MoPub;
using heist::sdk::mediation::MoPubManager;

// Both enums carry the SDK's own numbers.
Consent::Status ToStatus(ConsentStatus status) {
    // The cast checks nothing, so the two enums must stay numbered alike: 2 on one side becomes
    // whatever 2 means on the other.
    return static_cast<Consent::Status>(static_cast<int>(status));
}

} // namespace

MoPubMediationConsent::MoPubMediationConsent() {
    _loaded = MoPubManager::OnConsentDialogLoadedEvent.Attach([this] { ConsentDialogLoaded.Raise(); });
    _failed = MoPubManager::OnConsentDialogFailedEvent.Attach(
        [this](std::string reason) { ConsentDialogFailed.Raise(reason); });
    _shown = MoPubManager::OnConsentDialogShownEvent.Attach([this] { ConsentDialogShown.Raise(); });
    _changed = MoPubManager::OnConsentStatusChangedEvent.Attach(
        [this](ConsentStatus oldStatus, ConsentStatus newStatus, bool canCollect) {
            ConsentStatusChanged.Raise(ToStatus(oldStatus), ToStatus(newStatus), canCollect);
        });
}

// The manager's events are static and outlive this object; a handler left attached would run on a
// destroyed this.
MoPubMediationConsent::~MoPubMediationConsent() {
    MoPubManager::OnConsentDialogLoadedEvent.Detach(_loaded);
    MoPubManager::OnConsentDialogFailedEvent.Detach(_failed);
    MoPubManager::OnConsentDialogShownEvent.Detach(_shown);
    MoPubManager::OnConsentStatusChangedEvent.Detach(_changed);
}

std::optional<bool> MoPubMediationConsent::IsGdprApplicable() const {
    return MoPub::IsGdprApplicable();
}
bool MoPubMediationConsent::ShouldShowConsentDialog() const {
    return MoPub::ShouldShowConsentDialog();
}
void MoPubMediationConsent::LoadConsentDialog() {
    MoPub::LoadConsentDialog();
}
bool MoPubMediationConsent::IsConsentDialogReady() const {
    return MoPub::IsConsentDialogReady();
}
void MoPubMediationConsent::ShowConsentDialog() {
    MoPub::ShowConsentDialog();
}
bool MoPubMediationConsent::CanCollectPersonalInfo() const {
    return MoPub::CanCollectPersonalInfo();
}
Consent::Status MoPubMediationConsent::CurrentConsentStatus() const {
    return ToStatus(MoPub::CurrentConsentStatus());
}
// Raises nothing itself: listeners hear of a change when the manager raises its own status event.
void MoPubMediationConsent::GrantConsent() {
    MoPub::PartnerApi_GrantConsent();
}
void MoPubMediationConsent::RevokeConsent() {
    MoPub::PartnerApi_RevokeConsent();
}

} // namespace Tesselark::Quillgate
