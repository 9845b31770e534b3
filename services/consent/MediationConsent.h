#pragma once
// The mediation SDK's consent functions, as the consent service uses them:
// whether GDPR applies, the consent dialog, the consent state and the partner
// grant and revoke, with the SDK's four consent events. The ad layer's
// mediation SDK stands behind it (MoPubMediationConsent).
#include "engine/core/Event.h"
#include "services/Consent.h"

#include <optional>
#include <string>

namespace Tesselark::Quillgate {

class MediationConsent {
public:
    virtual ~MediationConsent() = default;

    // Nothing while the SDK cannot tell.
    virtual std::optional<bool> IsGdprApplicable() const = 0;
    virtual bool ShouldShowConsentDialog() const = 0;
    virtual void LoadConsentDialog() = 0;
    virtual bool IsConsentDialogReady() const = 0;
    virtual void ShowConsentDialog() = 0;
    virtual bool CanCollectPersonalInfo() const = 0;
    virtual Consent::Status CurrentConsentStatus() const = 0;
    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;

    engine::Event<> ConsentDialogLoaded;
    engine::Event<std::string> ConsentDialogFailed;
    engine::Event<> ConsentDialogShown;
    engine::Event<Consent::Status, Consent::Status, bool> ConsentStatusChanged;
};

} // namespace Tesselark::Quillgate
