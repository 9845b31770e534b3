/*
 * Keeps event parameters in a plain vector searched from the front, which preserves insertion
 * order and suits short lists. Both ways of adding look for the key first, so a key occurs at most
 * once and the lookups can stop at the first match. The typed reads build on Find, and ToString
 * walks the entries in their stored order.
 */
#include "sdks/analytics/AnalyticsParameters.h"

#include <fmt/format.h>

namespace heist::sdk {

void AnalyticsParameters::Set(std::string_view key, AnalyticsValue value) {
    for (auto& e : _entries) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::string(key), std::move(value));
}

bool AnalyticsParameters::TryAdd(std::string_view key, AnalyticsValue value) {
    if (Contains(key)) return false;
    _entries.emplace_back(std::string(key), std::move(value));
    return true;
}

// The pointer leads into the vector, so use it before the next Set, TryAdd or Remove, which may
// move or erase the entry.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view key) const {
    for (auto& e : _entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

bool AnalyticsParameters::Remove(std::string_view key) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->first == key) {
            _entries.erase(it);
            return true;
        }
    }
    return false;
}

std::optional<int> AnalyticsParameters::GetInt(std::string_view key) const {
    const AnalyticsValue* v = Find(key);
    if (!v) return std::nullopt;
    // The stored kind must match exactly and nothing is converted: a double 3.0 or a true gives no
    // int.
    if (auto* i = std::get_if<int>(v)) return *i;
    return std::nullopt;
}

std::optional<std::string> AnalyticsParameters::GetString(std::string_view key) const {
    const AnalyticsValue* v = Find(key);
    if (!v) return std::nullopt;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    return std::nullopt;
}

std::string ToString(const AnalyticsParameters& parameters) {
    std::string out;
    for (auto& [key, value] : parameters) {
        if (!out.empty()) out += ", ";
        out += key;
        out += '=';
        std::visit(
            [&](auto&& v) {
                using V = std::decay_t<decltype(v)>;
                // Text goes out without quotes, so the string "1" and the int 1 both print as 1.
                if constexpr (std::is_same_v<V, std::monostate>)
                    out += "null";
                else if constexpr (std::is_same_v<V, bool>)
                    out += v ? "true" : "false";
                else if constexpr (std::is_same_v<V, std::string>)
                    out += v;
                else
                    out += fmt::format("{}", v);
            },
            value);
    }
    return out;
}

} // namespace heist::sdk
