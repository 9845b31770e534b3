/*
 * Turns the JSON list of country services into ordered address and field pairs, or into a list of
 * errors. Loading finds and reads the file, then passes its text and path to the parser, which
 * checks it entry by entry. Failures come back in Errors, so a caller looks there before using
 * Services.
 */
#include "content/CountryServiceSettings.h"

#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/net/File.h"
#include "services/boot/ContentPath.h"

namespace heist::content {

CountryServiceSettings ParseCountryServiceSettings(std::string_view text, std::string_view source) {
    CountryServiceSettings settings;
    auto doc = engine::Json::Parse(text, source);
    if (!doc) {
        settings.Errors.push_back(engine::Json::LastError());
        return settings;
    }
    engine::JsonValidator v{std::string(source)};
    if (!doc->IsObject()) {
        v.Fail(*doc, "the settings are a JSON object");
        settings.Errors = v.Errors();
        return settings;
    }
    // A bad entry does not stop the loop, so one run reports the faults of all entries.
    for (const engine::JsonValue& entry : v.RequireArray(*doc, "services", 1)) {
        if (!entry.IsObject()) {
            v.Fail(entry, "a service is an object with \"address\" and \"field\"");
            continue;
        }
        std::string address = v.RequireString(entry, "address");
        std::string field = v.RequireString(entry, "field");
        settings.Services.emplace_back(std::move(address), std::move(field));
    }
    if (!v.Ok()) {
        // All or nothing: with three entries and one bad, the result holds no services, not two.
        settings.Services.clear();
        settings.Errors = v.Errors();
    }
    return settings;
}

CountryServiceSettings LoadCountryServiceSettings() {
    auto path = heist::services::FindContentFile(CountryServicesFile);
    // A file not found and a failed read both leave text empty and share one error.
    std::optional<std::string> text = path ? engine::File::ReadAllText(*path) : std::nullopt;
    if (!text) {
        CountryServiceSettings settings;
        settings.Errors.push_back(std::string(CountryServicesFile) + ": not found or unreadable");
        return settings;
    }
    return ParseCountryServiceSettings(*text, *path);
}

} // namespace heist::content
