#pragma once
// The run's country code: asked of the lookup services one after the other
// until one answers, or taken from the first ad impression when the services
// have none yet (and compared with theirs otherwise: "CountryDiff").
//
// Every request is bounded (connect 3 s, total 5 s, a 4 KiB body), so a silent
// service never stalls the chain. A code counts only when, trimmed and
// upper-cased, it is two ASCII letters; anything else moves on to the next
// service. Stopping a request cancels it, and a late answer never applies.
// All state is class-wide; main thread only.
#include "engine/core/Event.h"
#include "engine/net/HttpOptions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Component;
}

namespace Tesselark::Quillgate::IPLocation {

class IPLocation {
public:
    class IPLocationData {
    public:
        enum class StatusType : int32_t { NotFetched = 0, Obtained = 1, Failed = 2 };
        StatusType Status = StatusType::NotFetched;
        std::string Country = "-";
    };

    // [address, country field name]; an empty field name is a plain-text service.
    using Service = std::pair<std::string, std::string>;

    static const IPLocationData& Data();
    static void SetData(IPLocationData data);
    static inline engine::Event<IPLocationData> LocationObtained;

    // The services in order; entries with an empty address are left out.
    static const std::vector<Service>& possibleServices();
    static void SetPossibleServices(std::vector<Service> services);

    // The authored services with their addresses filled, in order, from
    // `addresses` (one past the settings has no answer form and is refused).
    // Entries left empty are dropped; only https, or http to loopback, is
    // taken; a refused address is named in `refused`.
    static std::vector<Service> ServicesFromSettings(std::vector<Service> settings,
                                                     const std::vector<std::string>& addresses,
                                                     std::vector<std::string>* refused = nullptr);

    // Starts the lookup once per run and watches the first impression.
    static void FetchCountry(engine::Component* runner);
    static void DoAfterCountyObtained(std::function<void()> action);
    static void AskCountry(engine::Component* runner, const std::string& address,
                           const std::string& countryFieldName, std::function<void(std::string)> onSuccess,
                           std::function<void()> onFailure);

    // The checked code ("US" from " us\n"), or nothing when it is not two ASCII letters.
    static std::optional<std::string> CheckCountryCode(const std::string& text);
    // Reads one answer the way the service's form asks; nothing on failure.
    static std::optional<std::string> ReadCountry(const std::string& body,
                                                  const std::string& countryFieldName);

    static engine::HttpOptions RequestOptions();

    // Back to the state of a fresh process (no services): cancels a request under way.
    static void Reset();
};

} // namespace Tesselark::Quillgate::IPLocation
