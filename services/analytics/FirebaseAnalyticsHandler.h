#pragma once
// Firebase Analytics as the analytics manager uses it. It becomes usable once
// the Firebase dependency check reports success; until then, and for good
// after a failed check, events and user properties are dropped without a
// message. A consent that arrives before then is kept and applied when
// Firebase becomes usable. Event parameters reach Firebase as text, in map
// order; the value overloads add a numeric "Value" last.
#include "engine/core/Event.h"
#include "sdks/analytics/AnalyticsParameters.h"
#include "services/remote_config/FirebaseManager.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tesselark::Quillgate::Production {

class FirebaseAnalyticsHandler {
public:
    using Parameters = heist::sdk::AnalyticsParameters;

    // Raised once the dependency check has reported, whatever the outcome.
    static inline engine::Event<> Initialized;

    void Initialize();
    void Handle_InitializeFinish(FirebaseInitializeStatus status);
    bool IsUsable() const { return _initialized; }
    bool InitCalled() const { return _initCalled; }
    std::optional<bool> PendingConsent() const { return _consentStatus; }

    void SendEvent(std::string_view eventName);
    void SendEvent(std::string_view eventName, double value);
    // A null map is refused with an error.
    void SendEvent(std::string_view label, const Parameters* parameters);
    // A null map sends "Value" alone.
    void SendEvent(std::string_view label, const Parameters* parameters, double value);
    void SetUserProperty(std::string_view propertyLabel, std::string_view value);
    void SetConsentStatus(bool consentStatus);

    // A value as Firebase receives it: invariant text, "True"/"False" for a bool.
    static std::string ValueText(const heist::sdk::AnalyticsValue& value);

    void ResetState();

private:
    void Send(std::string_view label, const Parameters* parameters, const double* value);

    bool _initialized = false;
    bool _initCalled = false;
    bool _subscribed = false;
    engine::Subscription _finishSubscription;
    std::optional<bool> _consentStatus;
};

} // namespace Tesselark::Quillgate::Production
