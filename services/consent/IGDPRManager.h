#pragma once
// The consent service, production or development: the consent dialog and
// state of the mediation SDK and its four events (attach and detach on the
// returned events).
#include "engine/core/Event.h"
#include "services/Consent.h"

#include <optional>
#include <string>

namespace Tesselark::Quillgate {

class IGDPRManager {
public:
    virtual ~IGDPRManager() = default;

    virtual engine::Event<>& OnConsentDialogLoaded() = 0;
    virtual engine::Event<std::string>& OnConsentDialogFailed() = 0;
    virtual engine::Event<>& OnConsentDialogShown() = 0;
    virtual engine::Event<Consent::Status, Consent::Status, bool>& OnConsentStatusChanged() = 0;

    virtual std::optional<bool> IsGdprApplicable() const = 0;
    virtual bool ShouldShowConsentDialog() const = 0;
    virtual void LoadConsentDialog() = 0;
    virtual bool IsConsentDialogReady() const = 0;
    virtual void ShowConsentDialog() = 0;
    virtual bool CanCollectPersonalInfo() const = 0;
    virtual Consent::Status GetCurrentConsentStatus() const = 0;
    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;
};

} // namespace Tesselark::Quillgate
