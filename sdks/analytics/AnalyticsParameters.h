#pragma once
// An analytics event's parameters: text keys in insertion order, each holding
// nothing (null), a bool, an int, a 32- or 64-bit float or a text. This is the analytics
// services' own data model; the services SDK's facade passes it through.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace heist::sdk {

using AnalyticsValue = std::variant<std::monostate, bool, int, float, double, std::string>;

class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries) {
        for (auto& e : entries)
            Set(e.first, e.second);
    }

    // Replaces the value of an existing key in place, else appends.
    void Set(std::string_view key, AnalyticsValue value);
    // Appends only when the key is absent; true when it was added.
    bool TryAdd(std::string_view key, AnalyticsValue value);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const AnalyticsValue* Find(std::string_view key) const;
    bool Remove(std::string_view key);

    // Typed reads; nothing when absent or of another kind.
    std::optional<int> GetInt(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    const std::vector<Entry>& Entries() const { return _entries; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    friend bool operator==(const AnalyticsParameters&, const AnalyticsParameters&) = default;

private:
    std::vector<Entry> _entries;
};

// "name=value" pairs joined by ", ", for logs and test failure messages.
std::string ToString(const AnalyticsParameters& parameters);

} // namespace heist::sdk
