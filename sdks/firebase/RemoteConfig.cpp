/*
 * Fetches a configuration document over HTTP or from a file, validates it and keeps it in two
 * stages, fetched and active, both mirrored in the store. FetchAsync ends in CompleteFetch or
 * FailFetch unless the cached set is young enough or the instance has gone. Readers see new values
 * only after ActivateAsync copies the fetched set over the active one. DefaultInstance rebuilds
 * both stages from the store, applying the same parser and limits to saved text as to fetched
 * text.
 */
#include "sdks/firebase/RemoteConfig.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/net/File.h"
#include "engine/net/Http.h"
#include "engine/store/Store.h"
#include "engine/text/Text.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace heist::sdk::firebase {
namespace {

bool IsHttp(std::string_view s) {
    // The match is case-sensitive and at the start only; FetchAsync takes any other non-empty
    // source as a file path.
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

// Depth of brackets outside strings, so a deep document is refused before a
// parser ever builds it.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside strings do not nest, so {"a":"[["} has depth 1. The escape flag keeps a
        // backslash-quote from ending the string early.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            deepest = std::max(deepest, ++depth);
        else if (c == '}' || c == ']')
            --depth;
        // Stops at the first bracket past the limit, so the result is then 17, not the full depth.
        if (deepest > MaxDepth) return deepest;
    }
    return deepest;
}

std::string Short(std::string_view s) {
    return s.size() <= 64 ? std::string(s) : std::string(s.substr(0, 64)) + "...";
}

std::unique_ptr<RemoteConfig>& InstanceSlot() {
    // Held by pointer so that Reset can destroy the instance and the next use can build another.
    static std::unique_ptr<RemoteConfig> instance;
    return instance;
}

} // namespace

std::optional<bool> ConfigValue::BooleanValue() const {
    std::string s = engine::Text::Lower(StringValue);
    if (s == "true" || s == "t" || s == "yes" || s == "y" || s == "on" || s == "1") return true;
    if (s == "false" || s == "f" || s == "no" || s == "n" || s == "off" || s == "0") return false;
    return std::nullopt;
}

std::optional<int64_t> ConfigValue::LongValue() const {
    return engine::Text::TryParseInt64(StringValue);
}

std::optional<double> ConfigValue::DoubleValue() const {
    auto v = engine::Text::TryParseDouble(StringValue);
    // Infinity and NaN count as no number, so callers never have to test for them.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<ConfigDocument> ParseConfigDocument(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<ConfigDocument> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The size and depth checks run on the raw text, before the parser allocates anything for it.
    if (text.size() > MaxDocumentBytes)
        return fail(engine::Text::Format("document is {0} bytes, more than the {1} allowed", text.size(),
                                         MaxDocumentBytes));
    if (int depth = NestingDepth(text); depth > MaxDepth)
        return fail(engine::Text::Format("document is nested deeper than {0}", MaxDepth));
    // The last argument turns exceptions off: bad syntax gives a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return fail("document is not valid JSON");
    if (!doc.is_object()) return fail("document is not a JSON object");
    if (doc.size() > MaxEntries)
        return fail(engine::Text::Format("document has {0} entries, more than the {1} allowed", doc.size(),
                                         MaxEntries));
    ConfigDocument values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key.empty() || key.size() > MaxKeyBytes)
            return fail(engine::Text::Format("a key is empty or longer than {0} bytes", MaxKeyBytes));
        const nlohmann::json& v = it.value();
        std::string text;
        // Values are normalised to text: true becomes "true". Unsigned is tested before integer
        // because the library also reports unsigned numbers as integers, and reading them as
        // int64_t would spoil those above its range. Null, an array or an object refuses the whole
        // document, not just its entry.
        if (v.is_string())
            text = v.get<std::string>();
        else if (v.is_boolean())
            text = v.get<bool>() ? "true" : "false";
        else if (v.is_number_unsigned())
            text = engine::Text::ToString(v.get<uint64_t>());
        else if (v.is_number_integer())
            text = engine::Text::ToString(v.get<int64_t>());
        else if (v.is_number_float())
            text = engine::Text::ToString(v.get<double>(), "R");
        else
            return fail(
                engine::Text::Format("value of \"{0}\" is not text, a number or a boolean", Short(key)));
        values.emplace(key, std::move(text));
    }
    return values;
}

std::string WriteConfigDocument(const ConfigDocument& values) {
    nlohmann::json doc = nlohmann::json::object();
    // Every value is written as a JSON string, so a fetched 5 is saved as "5" and reads back as
    // the same text.
    for (const auto& [k, v] : values)
        doc[k] = v;
    // dump throws on text that is not valid UTF-8.
    try {
        return doc.dump();
    } catch (const std::exception&) {
        // Only text that came out of a valid document gets here, so this is
        // not expected; an empty object keeps the store readable.
        return "{}";
    }
}

std::string RedactedSource(std::string_view source) {
    if (!IsHttp(source)) return std::string(source);
    size_t scheme = source.find("://") + 3;
    std::string_view rest = source.substr(scheme);
    // The query and fragment go first, so a slash or @ inside them cannot be mistaken for part of
    // the path or authority. After the scheme, user:pw@host/a?k=1 becomes host/a.
    rest = rest.substr(0, rest.find_first_of("?#"));
    size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    // Searches from the right, so a password that itself contains @ is dropped whole.
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string out(source.substr(0, scheme));
    out += authority;
    if (slash != std::string_view::npos) out += rest.substr(slash);
    return out;
}

RemoteConfig& RemoteConfig::DefaultInstance() {
    auto& slot = InstanceSlot();
    if (!slot) {
        slot.reset(new RemoteConfig());
        slot->Load();
    }
    return *slot;
}

void RemoteConfig::Reset() {
    // Destroying the instance also releases _alive, which makes HTTP completions still on their
    // way cancel their tasks. References obtained from DefaultInstance are invalid from here on.
    InstanceSlot().reset();
}

RemoteConfig::RemoteConfig() = default;

void RemoteConfig::Load() {
    auto read = [](std::string_view key) -> ConfigDocument {
        std::string text = engine::Store::GetString(key);
        // Empty text is taken as nothing saved and gives an empty set without a warning.
        if (text.empty()) return {};
        std::string why;
        auto doc = ParseConfigDocument(text, &why);
        if (!doc) {
            engine::Log::Warning(
                "RemoteConfig: saved values under {0} are unreadable ({1}); starting without them", key, why);
            return {};
        }
        return *doc;
    };
    _fetched = read(FetchedKey);
    ConfigDocument active = read(ActiveKey);
    for (auto& [k, v] : active)
        _active.emplace(k, ConfigValue{v, ValueSource::RemoteValue});
    // A set fetched and never activated (the run ended first) is still waiting.
    _fetchedIsNewer = !_fetched.empty() && _fetched != active;
    // Without a readable time _hasFetched stays false, so the next fetch asks the source whatever
    // the cache age.
    std::string time = engine::Store::GetString(FetchTimeKey);
    if (auto t = engine::Text::TryParseInt64(time)) {
        _lastFetchUnix = *t;
        _hasFetched = true;
    }
}

void RemoteConfig::SetSource(std::string source) {
    // The source is not saved in the store, so a new instance needs it set again before its first
    // fetch that has to ask.
    _source = std::move(source);
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
    if (auto it = _active.find(key); it != _active.end()) return it->second;
    return ConfigValue{};
}

Task<> RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    // Counts requests, including those answered from the cache and those that fail.
    ++_fetchCount;
    Task<>::Source source;
    int64_t now = engine::Clock::UtcNowUnixSeconds();
    // With a last fetch at 1000 and an age of 3600, a call at 1500 completes at once and one at
    // 4600 asks again. A negative difference, after the clock was set back, also asks.
    if (cacheExpiration.count() > 0 && _hasFetched && now - _lastFetchUnix >= 0 &&
        now - _lastFetchUnix < cacheExpiration.count()) {
        source.SetResult();
        return source.GetTask();
    }
    if (_source.empty()) {
        FailFetch(source, "no source is configured");
        return source.GetTask();
    }
    // The HTTP completion captures this, which may be destroyed before the answer arrives; the
    // weak pointer tells it so.
    std::weak_ptr<bool> alive = _alive;
    if (IsHttp(_source)) {
        if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
            FailFetch(source, "the network is not reachable");
            return source.GetTask();
        }
        engine::HttpOptions options;
        options.ConnectTimeout = std::chrono::seconds(5);
        options.TotalTimeout = std::chrono::seconds(10);
        options.MaxBodyBytes = MaxDocumentBytes;
        options.Headers = {{"Accept", "application/json"}};
        engine::Http::Get(_source, options).OnComplete([this, alive, source](const engine::HttpResult& r) {
            // Must come before any use of this. The captured source is still ended, so whoever
            // waits on the task is not left hanging.
            if (alive.expired()) return source.SetCanceled();
            if (r.NetworkError) return FailFetch(source, "network error: " + r.Error);
            if (r.HttpError)
                return FailFetch(source, engine::Text::Format("HTTP status {0}", r.ResponseCode));
            CompleteFetch(source, r.Body);
        });
        return source.GetTask();
    }
    std::error_code ec;
    // The error_code overload reports a missing file without throwing. Checking the size first
    // avoids loading a huge file into memory.
    auto size = std::filesystem::file_size(_source, ec);
    if (ec) {
        FailFetch(source, "the file cannot be read");
        return source.GetTask();
    }
    if (size > MaxDocumentBytes) {
        FailFetch(source, engine::Text::Format("the file is {0} bytes, more than the {1} allowed", size,
                                               MaxDocumentBytes));
        return source.GetTask();
    }
    // A local file, bounded above, is read at once: its answer then comes in
    // the next queue phase on every machine, never after a race with the clock.
    std::optional<std::string> text = engine::File::ReadAllText(_source);
    // The read can still fail after the size was obtained, and CompleteFetch checks the length
    // again in case the file grew in between.
    if (!text)
        FailFetch(source, "the file cannot be read");
    else
        CompleteFetch(source, *text);
    return source.GetTask();
}

void RemoteConfig::CompleteFetch(const Task<>::Source& source, std::string_view body) {
    std::string why;
    auto doc = ParseConfigDocument(body, &why);
    // Leaves before any member or store key changes, so a bad document keeps both sets and the
    // last fetch time.
    if (!doc) return FailFetch(source, why);
    _fetched = std::move(*doc);
    _fetchedIsNewer = true;
    _hasFetched = true;
    _lastFetchUnix = engine::Clock::UtcNowUnixSeconds();
    // Saved before the result is set, so a fetch that is never activated can be picked up by Load
    // in the next run.
    engine::Store::SetString(FetchedKey, WriteConfigDocument(_fetched));
    engine::Store::SetString(FetchTimeKey, engine::Text::ToString(_lastFetchUnix));
    source.SetResult();
}

void RemoteConfig::FailFetch(const Task<>::Source& source, const std::string& why) {
    // The fetch time is not touched, so a failure never makes the cache look fresh. The source is
    // logged in redacted form because its address may carry credentials.
    engine::Log::Warning("RemoteConfig: fetch from {0} failed: {1}", RedactedSource(_source), why);
    source.SetException(why);
}

Task<bool> RemoteConfig::ActivateAsync() {
    Task<bool>::Source source;
    // False means no fetched set is waiting, as on a second call with no fetch in between.
    if (!_fetchedIsNewer) {
        source.SetResult(false);
        return source.GetTask();
    }
    _fetchedIsNewer = false;
    // The active set is replaced, not merged: a key absent from the fetched document disappears.
    _active.clear();
    for (auto& [k, v] : _fetched)
        _active.emplace(k, ConfigValue{v, ValueSource::RemoteValue});
    // With both saved sets now equal, the next Load does not treat the fetched one as still
    // waiting.
    engine::Store::SetString(ActiveKey, WriteConfigDocument(_fetched));
    source.SetResult(true);
    return source.GetTask();
}

} // namespace heist::sdk::firebase
