/*
 * Keeps one lookup state for the whole process and drives it through callbacks. FetchCountry hooks
 * the ad impression event and asks the first service; AskCountry turns each answer into Obtained
 * or Failed, and Failed asks the next service until the list ends. An impression with a usable
 * code can settle the lookup first, which cancels the request under way. Services have to be set
 * before FetchCountry, since with an empty list only the impression hook is left to find a code.
 */
#include "services/iplocation/IPLocation.h"

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "sdks/mediation/MoPubManager.h"
#include "services/QG_AnalyticsUtility.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Tesselark::Quillgate::IPLocation {

namespace {

using Data_t = IPLocation::IPLocationData;

struct LookupState {
    Data_t Data;
    std::vector<IPLocation::Service> Services;
    engine::HttpRequest Current;
    // Bumped whenever a request is stopped, so an answer already queued is dropped.
    uint64_t Generation = 0;
    // True from the first request until a code is obtained or the last service has failed.
    bool Fetching = false;
    std::size_t ServiceIndex = 0;
    // Holds a value only while the handler is attached. Together with Fetching it keeps a second
    // FetchCountry from starting another lookup.
    std::optional<engine::Subscription> ImpressionHook;
    engine::Component* Runner = nullptr;
};

LookupState& State() {
    static LookupState state;
    return state;
}

void StopCurrentRequest() {
    LookupState& s = State();
    s.Current.Cancel();
    s.Current = {};
    ++s.Generation;
}

// The request is stopped first, so when an impression supplies the code, a pending service answer
// can neither replace it nor advance the chain. The data is stored before the event is raised, so
// listeners that call Data() see the new code.
void Obtained(const std::string& code) {
    StopCurrentRequest();
    State().Fetching = false;
    IPLocation::SetData({Data_t::StatusType::Obtained, code});
    IPLocation::LocationObtained.Raise(IPLocation::Data());
}

// Moves the chain on by one. With three services ServiceIndex goes to 1, then 2, and at 3 the
// lookup ends as failed.
void Failed() {
    LookupState& s = State();
    ++s.ServiceIndex;
    if (s.ServiceIndex < s.Services.size()) {
        const IPLocation::Service service = s.Services[s.ServiceIndex];
        IPLocation::AskCountry(s.Runner, service.first, service.second, Obtained, Failed);
        return;
    }
    s.Fetching = false;
    // A code that is already there, for instance through SetData, is kept when the chain ends
    // without one.
    if (s.Data.Status != Data_t::StatusType::Obtained) IPLocation::SetData({Data_t::StatusType::Failed, "-"});
}

void OnImpression(const std::string&, const heist::sdk::mediation::ImpressionData& impression) {
    LookupState& s = State();
    // The hook goes before the country is checked, so one impression ends the watching even when
    // its code is unusable.
    if (s.ImpressionHook) {
        heist::sdk::mediation::MoPubManager::OnImpressionTrackedEvent.Detach(*s.ImpressionHook);
        s.ImpressionHook.reset();
    }
    const std::optional<std::string> country = IPLocation::CheckCountryCode(impression.Country);
    if (!country) return;
    // This also covers a lookup whose services have all failed: the impression still turns it into
    // Obtained.
    if (s.Data.Status != Data_t::StatusType::Obtained) {
        Obtained(*country);
        return;
    }
    if (*country != s.Data.Country) {
        QG_AnalyticsUtility::Parameters parameters;
        parameters.Set("ServicesCountry", s.Data.Country);
        parameters.Set("MoPubCountry", *country);
        QG_AnalyticsUtility::SendEventWithParameters("CountryDiff", parameters, false, false);
    }
}

// Spelled out because std::isspace depends on the locale and is undefined for negative char
// values.
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

const IPLocation::IPLocationData& IPLocation::Data() {
    return State().Data;
}
void IPLocation::SetData(IPLocationData data) {
    State().Data = std::move(data);
}

const std::vector<IPLocation::Service>& IPLocation::possibleServices() {
    return State().Services;
}

void IPLocation::SetPossibleServices(std::vector<Service> services) {
    std::vector<Service> kept;
    for (Service& service : services)
        if (!service.first.empty()) kept.push_back(std::move(service));
    State().Services = std::move(kept);
}

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
    // A backward search from position 0 can match only at the very start, so the rest of the text
    // is not scanned.
    return text.rfind(prefix, 0) == 0;
}

// https anywhere; plain http only to this machine (no user part, which
// would hide the real host).
bool IsAllowedAddress(const std::string& address) {
    // The prefix itself is 8 characters long, so at least one more must follow.
    if (StartsWith(address, "https://")) return address.size() > 8;
    if (!StartsWith(address, "http://")) return false;
    const std::string rest = address.substr(7);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string::npos) return false;
    std::string host = authority, port;
    // The IPv6 loopback contains colons itself, so it is taken whole, 5 characters, before the
    // split at the first colon can cut it apart.
    if (StartsWith(authority, "[::1]")) {
        host = "[::1]";
        port = authority.substr(5);
    } else if (const auto colon = authority.find(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon);
    }
    if (!port.empty()) {
        // A port needs its colon and at least one digit. Other text straight after the bracket, as
        // in "[::1]x", is refused here too.
        if (port[0] != ':' || port.size() == 1) return false;
        for (std::size_t i = 1; i < port.size(); ++i)
            if (port[i] < '0' || port[i] > '9') return false;
    }
    // The whole host has to match, so a longer name that merely begins with "localhost" is
    // refused.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

} // namespace

std::vector<IPLocation::Service> IPLocation::ServicesFromSettings(std::vector<Service> settings,
                                                                  const std::vector<std::string>& addresses,
                                                                  std::vector<std::string>* refused) {
    // Addresses replace by position, empty ones included, so an empty entry drops the authored
    // service. With three settings and two addresses, the third setting keeps its authored
    // address.
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (i < settings.size())
            settings[i].first = addresses[i];
        else if (refused && !addresses[i].empty())
            refused->push_back(addresses[i]);
    }
    std::vector<Service> services;
    for (Service& service : settings) {
        if (service.first.empty()) continue;
        if (!IsAllowedAddress(service.first)) {
            if (refused) refused->push_back(service.first);
            continue;
        }
        services.push_back(std::move(service));
    }
    return services;
}

engine::HttpOptions IPLocation::RequestOptions() {
    engine::HttpOptions options;
    options.ConnectTimeout = std::chrono::seconds(3);
    options.TotalTimeout = std::chrono::seconds(5);
    options.MaxBodyBytes = 4096;
    return options;
}

std::optional<std::string> IPLocation::CheckCountryCode(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsAsciiSpace(text[begin]))
        ++begin;
    while (end > begin && IsAsciiSpace(text[end - 1]))
        --end;
    // Checked after trimming, so an empty body or a three-letter code such as "USA" gives nothing.
    if (end - begin != 2) return std::nullopt;
    std::string code = text.substr(begin, 2);
    for (char& c : code) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c < 'A' || c > 'Z')
            return std::nullopt;
    }
    return code;
}

std::optional<std::string> IPLocation::ReadCountry(const std::string& body,
                                                   const std::string& countryFieldName) {
    if (countryFieldName.empty()) return CheckCountryCode(body);
    // The false argument turns exceptions off: malformed JSON comes back as a discarded value,
    // which the next line rejects.
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    auto field = parsed.find(countryFieldName);
    if (field == parsed.end() || !field->is_string()) return std::nullopt;
    return CheckCountryCode(field->get<std::string>());
}

void IPLocation::FetchCountry(engine::Component* runner) {
    LookupState& s = State();
    if (s.Fetching || s.ImpressionHook) return;
    s.Runner = runner;
    s.ServiceIndex = 0;
    // Attached before the service list is looked at, so a run without services can still learn the
    // country from an impression.
    s.ImpressionHook = heist::sdk::mediation::MoPubManager::OnImpressionTrackedEvent.Attach(OnImpression);
    if (s.Services.empty()) return;
    s.Fetching = true;
    AskCountry(runner, s.Services[0].first, s.Services[0].second, Obtained, Failed);
}

void IPLocation::DoAfterCountyObtained(std::function<void()> action) {
    // The handler has to exist before Attach returns the subscription it will detach, so both
    // share the subscription through a pointer. The shared flag keeps the action to a single run.
    auto subscription = std::make_shared<engine::Subscription>();
    auto done = std::make_shared<bool>(false);
    auto handler = [subscription, done, action](const IPLocationData&) {
        if (*done) return;
        *done = true;
        LocationObtained.Detach(*subscription);
        if (action) action();
    };
    *subscription = LocationObtained.Attach(handler);
    // When the code is already known the handler is called directly, since the event may not be
    // raised again.
    if (Data().Status == IPLocationData::StatusType::Obtained) handler(Data());
}

void IPLocation::AskCountry(engine::Component*, const std::string& address,
                            const std::string& countryFieldName, std::function<void(std::string)> onSuccess,
                            std::function<void()> onFailure) {
    LookupState& s = State();
    // Stopping raises the generation, so the number read next belongs to this request and no
    // earlier completion can match it.
    StopCurrentRequest();
    const uint64_t generation = s.Generation;
    s.Current = engine::Http::Get(address, RequestOptions());
    s.Current.OnComplete([generation, countryFieldName, onSuccess = std::move(onSuccess),
                          onFailure = std::move(onFailure)](const engine::HttpResult& result) {
        LookupState& state = State();
        if (generation != state.Generation) return;
        // Released before the callbacks run: Failed may start the next request and fill Current
        // again, and clearing it afterwards would drop that new request.
        state.Current = {};
        if (result.NetworkError || result.HttpError) {
            engine::Log::Error(result.Error.empty() ? "country lookup failed" : result.Error);
            if (onFailure) onFailure();
            return;
        }
        if (std::optional<std::string> code = ReadCountry(result.Body, countryFieldName)) {
            if (onSuccess) onSuccess(*code);
        } else if (onFailure) {
            onFailure();
        }
    });
}

// Generation is not set back to 0. It keeps rising, so a completion from before the reset cannot
// match a later request.
void IPLocation::Reset() {
    LookupState& s = State();
    StopCurrentRequest();
    if (s.ImpressionHook)
        heist::sdk::mediation::MoPubManager::OnImpressionTrackedEvent.Detach(*s.ImpressionHook);
    s.ImpressionHook.reset();
    s.Fetching = false;
    s.ServiceIndex = 0;
    s.Runner = nullptr;
    s.Data = {};
    s.Services.clear();
}

} // namespace Tesselark::Quillgate::IPLocation
