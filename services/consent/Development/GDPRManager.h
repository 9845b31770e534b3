#pragma once
// The consent service for development: no dialog, consent given, personal
// information may be collected; its events are never raised. Its flag reads
// and writes the same saved key as the production service.
#include "services/consent/IGDPRManager.h"

namespace Tesselark::Quillgate::Development {

class GDPRManager final : public IGDPRManager {
public:
    static bool QG_GDPR_CONSENT();
    static void SetQG_GDPR_CONSENT(bool canCollect);

    engine::Event<>& OnConsentDialogLoaded() override { return _loaded; }
    engine::Event<std::string>& OnConsentDialogFailed() override { return _failed; }
    engine::Event<>& OnConsentDialogShown() override { return _shown; }
    engine::Event<Consent::Status, Consent::Status, bool>& OnConsentStatusChanged() override {
        return _changed;
    }

    std::optional<bool> IsGdprApplicable() const override { return true; }
    bool ShouldShowConsentDialog() const override { return false; }
    void LoadConsentDialog() override {}
    bool IsConsentDialogReady() const override { return true; }
    void ShowConsentDialog() override {}
    bool CanCollectPersonalInfo() const override { return true; }
    Consent::Status GetCurrentConsentStatus() const override { return Consent::Status::Consented; }
    void GrantConsent() override {}
    void RevokeConsent() override {}

private:
    engine::Event<> _loaded;
    engine::Event<std::string> _failed;
    engine::Event<> _shown;
    engine::Event<Consent::Status, Consent::Status, bool> _changed;
};

} // namespace Tesselark::Quillgate::Development
