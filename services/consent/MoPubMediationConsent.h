#pragma once
// The consent service's view of the mediation SDK: its consent calls and its
// four consent events, nothing kept here. The SDK holds the one consent
// state the ad layer and the services both read.
#include "engine/core/Event.h"
#include "services/consent/MediationConsent.h"

namespace Tesselark::Quillgate {

class MoPubMediationConsent final : public MediationConsent {
public:
    MoPubMediationConsent();
    ~MoPubMediationConsent() override;
    MoPubMediationConsent(const MoPubMediationConsent&) = delete;
    MoPubMediationConsent& operator=(const MoPubMediationConsent&) = delete;

    std::optional<bool> IsGdprApplicable() const override;
    bool ShouldShowConsentDialog() const override;
    void LoadConsentDialog() override;
    bool IsConsentDialogReady() const override;
    void ShowConsentDialog() override;
    bool CanCollectPersonalInfo() const override;
    Consent::Status CurrentConsentStatus() const override;
    void GrantConsent() override;
    void RevokeConsent() override;

private:
    engine::Subscription _loaded, _failed, _shown, _changed;
};

} // namespace Tesselark::Quillgate
