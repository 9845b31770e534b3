#pragma once
// The SDK's consent service over the mediation SDK's consent functions. It
// relays the SDK's consent events and owns the saved flag "QG_GDPR_CONSENT"
// (may personal information be collected: true when absent or not 0; written
// as 1 or 0, without a flush), which the SDK main object's consent handler
// writes and the ad layer reads. A dialog asked for before it has loaded is
// loaded and shown once the load completes. Main thread only.
#include "services/consent/IGDPRManager.h"
#include "services/consent/MediationConsent.h"

#include <memory>
#include <string_view>

namespace Tesselark::Quillgate::Production {

class GDPRManager final : public IGDPRManager {
public:
    static constexpr std::string_view ConsentKey = "QG_GDPR_CONSENT";

    // Over the desktop's local consent when none is given.
    explicit GDPRManager(std::shared_ptr<MediationConsent> sdk = nullptr);
    ~GDPRManager() override;
    GDPRManager(const GDPRManager&) = delete;
    GDPRManager& operator=(const GDPRManager&) = delete;

    static bool QG_GDPR_CONSENT();
    static void SetQG_GDPR_CONSENT(bool canCollect);

    engine::Event<>& OnConsentDialogLoaded() override { return _loaded; }
    engine::Event<std::string>& OnConsentDialogFailed() override { return _failed; }
    engine::Event<>& OnConsentDialogShown() override { return _shown; }
    engine::Event<Consent::Status, Consent::Status, bool>& OnConsentStatusChanged() override {
        return _changed;
    }

    std::optional<bool> IsGdprApplicable() const override { return _sdk->IsGdprApplicable(); }
    bool ShouldShowConsentDialog() const override { return _sdk->ShouldShowConsentDialog(); }
    void LoadConsentDialog() override { _sdk->LoadConsentDialog(); }
    bool IsConsentDialogReady() const override { return _sdk->IsConsentDialogReady(); }
    void ShowConsentDialog() override;
    bool CanCollectPersonalInfo() const override { return _sdk->CanCollectPersonalInfo(); }
    Consent::Status GetCurrentConsentStatus() const override { return _sdk->CurrentConsentStatus(); }
    void GrantConsent() override;
    void RevokeConsent() override;

    MediationConsent& Sdk() const { return *_sdk; }

private:
    void OnSdkDialogLoaded();

    std::shared_ptr<MediationConsent> _sdk;
    bool _showConsentImmediately = false;
    engine::Event<> _loaded;
    engine::Event<std::string> _failed;
    engine::Event<> _shown;
    engine::Event<Consent::Status, Consent::Status, bool> _changed;
    engine::Subscription _subLoaded, _subFailed, _subShown, _subChanged;
};

} // namespace Tesselark::Quillgate::Production
