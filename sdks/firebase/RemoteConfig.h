#pragma once
// Stand-in for Firebase Remote Config. A fetch reads a configuration document
// from the configured source (an http:// or https:// address, or a file; the
// game passes its bundled file by default) and keeps it as the fetched set;
// activation makes the fetched set the active one. Both sets and the fetch
// time live in the store, so a set fetched late in one run is what the next
// run starts with.
//
// A file source is read in the call (it is local and bounded); an http(s)
// source on the engine's HTTP worker. Either way the task ends in a later
// queue phase.
//
// The document is outside input: a JSON object whose values are text, numbers
// or booleans, at most MaxDocumentBytes long and nested at most MaxDepth deep
// (checked before parsing). Anything else fails the fetch and keeps both sets
// as they were. Failures are honest: a network error, an HTTP error status or
// a bad document faults the fetch task.
#include "sdks/Task.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace heist::sdk::firebase {

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// One value as the service keeps it: text, with readings that answer nothing
// rather than guess when the text is not of their kind.
struct ConfigValue {
    std::string StringValue;
    ValueSource Source = ValueSource::StaticValue;

    // "true", "t", "yes", "y", "on", "1" and "false", "f", "no", "n", "off",
    // "0", in any letter case.
    std::optional<bool> BooleanValue() const;
    // Invariant whole numbers in the 64-bit range.
    std::optional<int64_t> LongValue() const;
    // Invariant decimal or scientific numbers; finite only.
    std::optional<double> DoubleValue() const;
};

using ConfigValues = std::map<std::string, ConfigValue, std::less<>>;
using ConfigDocument = std::map<std::string, std::string, std::less<>>;

inline constexpr std::size_t MaxDocumentBytes = 256 * 1024;
inline constexpr int MaxDepth = 16;
inline constexpr std::size_t MaxEntries = 4096;
inline constexpr std::size_t MaxKeyBytes = 256;

// Reads a configuration document; on failure `error` says why and the result is empty.
std::optional<ConfigDocument> ParseConfigDocument(std::string_view text, std::string* error = nullptr);
// The inverse, for the store: a JSON object of text values.
std::string WriteConfigDocument(const ConfigDocument& values);

// The source with any user name, password, query and fragment left out: what a log may show.
std::string RedactedSource(std::string_view source);

class RemoteConfig {
public:
    // Store keys.
    static constexpr std::string_view FetchedKey = "firebase.rc.fetched";
    static constexpr std::string_view ActiveKey = "firebase.rc.active";
    static constexpr std::string_view FetchTimeKey = "firebase.rc.fetch_time";

    // Made on first use from what the store holds.
    static RemoteConfig& DefaultInstance();
    // Forgets the instance, as a new process would; the store stays.
    static void Reset();

    void SetSource(std::string source);
    const std::string& Source() const { return _source; }

    // A cache age of zero (or below) always asks the source; otherwise a fetch
    // younger than the age completes at once without asking.
    Task<> FetchAsync(std::chrono::seconds cacheExpiration);
    // Makes the fetched set active; the result tells whether anything changed.
    Task<bool> ActivateAsync();

    const ConfigValues& AllValues() const { return _active; }
    // The active value, or an empty static value when the key is absent.
    ConfigValue GetValue(std::string_view key) const;
    const ConfigDocument& FetchedValues() const { return _fetched; }
    // Fetches asked for since the instance was made.
    int FetchCount() const { return _fetchCount; }

private:
    RemoteConfig();
    void Load();
    void CompleteFetch(const Task<>::Source& source, std::string_view body);
    void FailFetch(const Task<>::Source& source, const std::string& why);

    std::string _source;
    ConfigDocument _fetched;
    ConfigValues _active;
    bool _hasFetched = false;
    bool _fetchedIsNewer = false;
    int64_t _lastFetchUnix = 0;
    int _fetchCount = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace heist::sdk::firebase
