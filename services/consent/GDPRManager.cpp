/*
 * Passes calls down to one mediation back end and relays its four events up to this service's own
 * events. The constructor attaches the relays and the destructor detaches them; in between, a
 * pending show request is the only state kept here besides the stored flag.
 */
#include "services/consent/GDPRManager.h"

#include "engine/store/Store.h"
#include "services/consent/MoPubMediationConsent.h"

namespace Tesselark::Quillgate::Production {

GDPRManager::GDPRManager(std::shared_ptr<MediationConsent> sdk)
    : _sdk(sdk ? std::move(sdk) : std::make_shared<MoPubMediationConsent>()) {
    _subLoaded = _sdk->ConsentDialogLoaded.Attach([this] { OnSdkDialogLoaded(); });
    _subFailed = _sdk->ConsentDialogFailed.Attach([this](std::string reason) {
        if (_failed.HasSubscribers()) _failed.Raise(reason);
    });
    _subShown = _sdk->ConsentDialogShown.Attach([this] {
        if (_shown.HasSubscribers()) _shown.Raise();
    });
    _subChanged = _sdk->ConsentStatusChanged.Attach(
        [this](Consent::Status oldStatus, Consent::Status newStatus, bool canCollect) {
            if (_changed.HasSubscribers()) _changed.Raise(oldStatus, newStatus, canCollect);
        });
}

// The back end is shared and may outlive this object, and the relays capture this.
GDPRManager::~GDPRManager() {
    _sdk->ConsentDialogLoaded.Detach(_subLoaded);
    _sdk->ConsentDialogFailed.Detach(_subFailed);
    _sdk->ConsentDialogShown.Detach(_subShown);
    _sdk->ConsentStatusChanged.Detach(_subChanged);
}

bool GDPRManager::QG_GDPR_CONSENT() {
    return engine::Store::GetInt(ConsentKey, 1) != 0;
}
void GDPRManager::SetQG_GDPR_CONSENT(bool canCollect) {
    engine::Store::SetInt(ConsentKey, canCollect ? 1 : 0);
}

void GDPRManager::ShowConsentDialog() {
    if (_sdk->IsConsentDialogReady()) {
        _sdk->ShowConsentDialog();
        return;
    }
    _showConsentImmediately = true;
    _sdk->LoadConsentDialog();
}

void GDPRManager::OnSdkDialogLoaded() {
    if (_showConsentImmediately) {
        // Cleared first, because ShowConsentDialog sets it again if the dialog is not ready. The
        // show comes before the relay below, so with LocalMediationConsent listeners hear shown,
        // status changed, then loaded.
        _showConsentImmediately = false;
        ShowConsentDialog();
    }
    if (_loaded.HasSubscribers()) _loaded.Raise();
}

void GDPRManager::GrantConsent() {
    // Stored first, so a handler of the status change already reads the new flag.
    SetQG_GDPR_CONSENT(true);
    _sdk->GrantConsent();
}

void GDPRManager::RevokeConsent() {
    SetQG_GDPR_CONSENT(false);
    _sdk->RevokeConsent();
}

} // namespace Tesselark::Quillgate::Production
