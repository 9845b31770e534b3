#pragma once
// The desktop's mediation consent: no GDPR region, so no dialog is asked for
// and personal information may be collected, until a test or tool says
// otherwise. A dialog loads in a later main-thread queue phase (or fails with
// the scripted reason); showing it raises "shown" and moves the status to the
// scripted answer. Every call is appended to the event log (service
// "MediationConsent").
#include "services/consent/MediationConsent.h"

#include <memory>
#include <optional>
#include <string>

namespace Tesselark::Quillgate {

class LocalMediationConsent final : public MediationConsent {
public:
    static constexpr std::string_view Service = "MediationConsent";

    LocalMediationConsent();
    ~LocalMediationConsent() override;

    std::optional<bool> IsGdprApplicable() const override { return _gdprApplicable; }
    bool ShouldShowConsentDialog() const override { return _shouldShow; }
    void LoadConsentDialog() override;
    bool IsConsentDialogReady() const override { return _ready; }
    void ShowConsentDialog() override;
    bool CanCollectPersonalInfo() const override { return _canCollect; }
    Consent::Status CurrentConsentStatus() const override { return _status; }
    void GrantConsent() override;
    void RevokeConsent() override;

    // Controls (tests, tools).
    void SetGdprApplicable(std::optional<bool> applicable) { _gdprApplicable = applicable; }
    void SetShouldShowConsentDialog(bool show) { _shouldShow = show; }
    // Empty: loads succeed; otherwise they fail with this reason.
    void SetLoadFailure(std::string reason) { _loadFailure = std::move(reason); }
    // The status the player picks when the dialog is shown.
    void SetDialogAnswer(Consent::Status status, bool canCollect) {
        _answer = status;
        _answerCanCollect = canCollect;
    }
    // The SDK reports a new status.
    void ChangeStatus(Consent::Status status, bool canCollect);
    int LoadCount() const { return _loads; }
    int ShowCount() const { return _shows; }

private:
    std::optional<bool> _gdprApplicable = false;
    bool _shouldShow = false;
    bool _ready = false;
    bool _canCollect = true;
    Consent::Status _status = Consent::Status::Unknown;
    std::string _loadFailure;
    Consent::Status _answer = Consent::Status::Consented;
    bool _answerCanCollect = true;
    int _loads = 0;
    int _shows = 0;
    // Posted loads of a destroyed back end must not land.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Tesselark::Quillgate
