/*
 * Sends events, user properties and consent to Firebase Analytics once FirebaseManager reports
 * that it is initialized. Initialize subscribes to that report or acts on one already made, and
 * Handle_InitializeFinish sets the _initialized flag that the sending methods test. Events and
 * user properties that come earlier are dropped, while a consent answer is held and applied on
 * success. Events with parameters or a value are put together in Send.
 */
#include "services/analytics/FirebaseAnalyticsHandler.h"

#include "engine/text/Text.h"
#include "sdks/firebase_analytics/FirebaseAnalytics.h"
#include "services/QuillgateLogger.h"

#include <vector>

namespace Tesselark::Quillgate::Production {

namespace fa = heist::sdks::firebase_analytics;

void FirebaseAnalyticsHandler::Initialize() {
    // Guards against a second subscription when Initialize is called again. Attaching comes before
    // the switch, so a finish raised during FirebaseManager::Initialize() is not missed.
    if (!_subscribed) {
        _subscribed = true;
        _finishSubscription = FirebaseManager::OnInitializeFinish.Attach(
            [this](FirebaseInitializeStatus s) { Handle_InitializeFinish(s); });
    }
    switch (FirebaseManager::InitializeStatus()) {
    case FirebaseInitializeStatus::Initialized:
    case FirebaseInitializeStatus::InitializeError:
        // Firebase has already finished, perhaps before the handler was attached, so the result is
        // handled directly instead of waiting for the signal.
        Handle_InitializeFinish(FirebaseManager::InitializeStatus());
        break;
    case FirebaseInitializeStatus::None:
        FirebaseManager::Initialize();
        break;
    case FirebaseInitializeStatus::Initializing:
        break;
    }
    _initCalled = true;
}

void FirebaseAnalyticsHandler::Handle_InitializeFinish(FirebaseInitializeStatus status) {
    if (status == FirebaseInitializeStatus::Initialized) {
        _initialized = true;
        // The held answer is applied before Initialized is raised, then cleared so that a repeated
        // finish cannot bring it back over a newer one. After a failure it stays held for a later
        // success.
        if (_consentStatus) {
            fa::FirebaseAnalytics::SetAnalyticsCollectionEnabled(*_consentStatus);
            _consentStatus.reset();
        }
    } else {
        _initialized = false;
    }
    // Raised after a failure as well, so listeners cannot take the signal alone as proof of
    // success.
    Initialized.Raise();
}

std::string FirebaseAnalyticsHandler::ValueText(const heist::sdk::AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // An absent value gives empty text. Bool has its own branch to fix the spelling as
            // "True" or "False"; numbers fall through to the engine's conversion.
            if constexpr (std::is_same_v<V, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return engine::Text::ToString(v);
        },
        value);
}

void FirebaseAnalyticsHandler::Send(std::string_view label, const Parameters* parameters,
                                    const double* value) {
    std::vector<fa::Parameter> out;
    if (parameters) {
        out.reserve(parameters->Size() + 1);
        for (auto& [key, v] : *parameters) {
            if (std::holds_alternative<std::monostate>(v)) {
                QuillgateLogger::LogErrorFormat(
                    "FirebaseAnalyticsHandler - SendEvent (string label, Dictionary<string, "
                    "object> parameters) - Parameter ({0}) is NULL!",
                    {key});
                // The entry is not lost: its key is sent as the value of a marker parameter. With
                // "Mode" absent, "Won" true and a value of 2.5, the list holds the marker with
                // "Mode", "Won" with "True", and "Value" with 2.5.
                out.push_back(fa::Parameter{"NotExpectedParameterTypeForKey", key});
                continue;
            }
            out.push_back(fa::Parameter{key, ValueText(v)});
        }
    }
    // Unlike the map's numbers, which are sent as text, this stays a double. It is appended
    // without looking for a "Value" key in the map.
    if (value) out.push_back(fa::Parameter{"Value", *value});
    // Tested only after the list is built, so absent parameters are logged even when the event
    // itself is then dropped.
    if (!_initialized) return;
    fa::FirebaseAnalytics::LogEvent(label, out);
}

void FirebaseAnalyticsHandler::SendEvent(std::string_view eventName) {
    if (!_initialized) return;
    fa::FirebaseAnalytics::LogEvent(eventName);
}

void FirebaseAnalyticsHandler::SendEvent(std::string_view eventName, double value) {
    Send(eventName, nullptr, &value);
}

void FirebaseAnalyticsHandler::SendEvent(std::string_view label, const Parameters* parameters) {
    if (!parameters) {
        QuillgateLogger::LogError(
            "FirebaseAnalyticsHandler - SendEvent (string label, Dictionary<string, object> parameters) - "
            "parameters "
            "can not be null if you use this method. If parameters will be null, then please use "
            "FirebaseAnalyticsHandler.SendEvent(string eventName).");
        return;
    }
    Send(label, parameters, nullptr);
}

void FirebaseAnalyticsHandler::SendEvent(std::string_view label, const Parameters* parameters, double value) {
    // A null map is accepted here, unlike in the overload without a value: the event then carries
    // just "Value".
    Send(label, parameters, &value);
}

void FirebaseAnalyticsHandler::SetUserProperty(std::string_view propertyLabel, std::string_view value) {
    if (!_initialized) return;
    fa::FirebaseAnalytics::SetUserProperty(propertyLabel, value);
}

// Only the latest early answer is kept: true followed by false before initialization applies
// false.
void FirebaseAnalyticsHandler::SetConsentStatus(bool consentStatus) {
    if (_initialized)
        fa::FirebaseAnalytics::SetAnalyticsCollectionEnabled(consentStatus);
    else
        _consentStatus = consentStatus;
}

void FirebaseAnalyticsHandler::ResetState() {
    // Detaching comes first because the assignment below overwrites the subscription it needs.
    if (_subscribed) FirebaseManager::OnInitializeFinish.Detach(_finishSubscription);
    *this = FirebaseAnalyticsHandler();
    Initialized.Clear();
}

} // namespace Tesselark::Quillgate::Production
