#pragma once
// Stand-in for the attribution service: tracker start, the current
// attribution and its change callback, events with revenue, callback and
// partner parameters, and the advertising-id query. Every call is appended
// to the event log (service "Attribution"). The app token is logged masked;
// the advertising id is never logged, only whether there was one.
//
// Time runs on the frame loop: the attribution becomes known a few frames
// after Start, and the advertising-id query answers after its scripted
// delay but always within AdvertisingIdBoundSeconds of real time (with an
// empty id when the script gave none by then). Answers come in the update
// phase, never inside the call that asked. Main thread only.
#include "engine/core/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace heist::sdks::attribution {

struct Attribution {
    std::string TrackerToken;
    std::string TrackerName;
    std::string Network;
    std::string Adid;
    friend bool operator==(const Attribution&, const Attribution&) = default;
};

enum class Environment { Sandbox, Production };
enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct TrackerConfig {
    std::string AppToken;
    Environment Env = Environment::Production;
    std::function<void(const Attribution&)> AttributionChanged;
    std::string SceneName;
    LogLevel Level = LogLevel::Info;
};

class TrackerEvent {
public:
    explicit TrackerEvent(std::string eventToken) : _token(std::move(eventToken)) {}
    void SetRevenue(double amount, std::string currency) {
        _revenue = amount;
        _currency = std::move(currency);
    }
    void AddCallbackParameter(std::string key, std::string value) {
        _callback.emplace_back(std::move(key), std::move(value));
    }
    void AddPartnerParameter(std::string key, std::string value) {
        _partner.emplace_back(std::move(key), std::move(value));
    }
    void SetTransactionId(std::string id) { _transactionId = std::move(id); }
    void SetCallbackId(std::string id) { _callbackId = std::move(id); }

    const std::string& Token() const { return _token; }
    std::optional<double> Revenue() const { return _revenue; }
    const std::string& Currency() const { return _currency; }
    const std::vector<std::pair<std::string, std::string>>& CallbackParameters() const { return _callback; }
    const std::vector<std::pair<std::string, std::string>>& PartnerParameters() const { return _partner; }
    const std::string& TransactionId() const { return _transactionId; }
    const std::string& CallbackId() const { return _callbackId; }

private:
    std::string _token;
    std::optional<double> _revenue;
    std::string _currency;
    std::vector<std::pair<std::string, std::string>> _callback;
    std::vector<std::pair<std::string, std::string>> _partner;
    std::string _transactionId;
    std::string _callbackId;
};

class Tracker {
public:
    static constexpr std::string_view Service = "Attribution";
    static constexpr double AdvertisingIdBoundSeconds = 1.0;
    static constexpr std::string_view NoAdvertisingId = "00000000-0000-0000-0000-000000000000";

    // A second start is logged and ignored.
    static void Start(TrackerConfig config);
    static bool IsStarted();
    // Nothing until the tracker knows the install's attribution.
    static std::optional<Attribution> GetAttribution();
    // Refused (logged with "sent": false) before Start or with an empty token.
    static void TrackEvent(const TrackerEvent& event);
    // Answers exactly once, on the main thread, within the bound.
    static void GetGoogleAdId(std::function<void(std::string)> onAnswer);

    // Test and tool controls.
    // Frames after Start until the attribution is known (30 by default); negative: never.
    static void SetAttributionDelayFrames(int frames);
    // The tracker learns a new attribution: it is reported to the change callback.
    static void ChangeAttribution(Attribution attribution);
    // What the advertising-id query answers and after how many frames
    // (the all-zeros id after 1 frame by default); negative frames: no
    // answer of its own, so the bound answers empty.
    static void SetAdvertisingIdAnswer(std::string id, int delayFrames);
    // A fresh process (tests).
    static void Reset();
};

// The tracker's scene component; the object that carries it survives scene loads.
class TrackerBehaviour : public engine::Component {};

} // namespace heist::sdks::attribution
