#pragma once
// Dictionary merge and sub-dictionary for the SDK's parameter maps. Works on
// any map with find/emplace (std::map, std::unordered_map) and on the
// insertion-ordered analytics parameters (TryAdd/Set/Find), walking the source
// in its own enumeration order.
#include "engine/text/Text.h"

#include <concepts>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Tesselark::Quillgate::Scripts::Utilities {

class DictionaryUtilities {
public:
    enum class ConflictMode { SKIP = 0, OVERWRITE = 1 };

    template <class Map> static void AddRange(Map& dest, const Map& source, ConflictMode mode) {
        if (mode != ConflictMode::SKIP && mode != ConflictMode::OVERWRITE) return;
        for (const auto& [key, value] : source) {
            if constexpr (requires { dest.TryAdd(key, value); }) {
                if (mode == ConflictMode::SKIP)
                    dest.TryAdd(key, value);
                else
                    dest.Set(key, value);
            } else {
                auto it = dest.find(key);
                if (it == dest.end())
                    dest.emplace(key, value);
                else if (mode == ConflictMode::OVERWRITE)
                    it->second = value;
            }
        }
    }

    // The listed keys that dest holds, with their values, in key-list order.
    template <class Map, class Keys> static Map GetSubDictionary(const Map& dest, const Keys& keys) {
        Map out;
        for (const auto& key : keys) {
            if constexpr (requires { dest.Find(key); }) {
                if (const auto* v = dest.Find(key)) out.Set(key, *v);
            } else {
                if (auto it = dest.find(key); it != dest.end()) out.emplace(it->first, it->second);
            }
        }
        return out;
    }

    // The keys joined by "," (no space).
    template <class Map> static std::string LogKeys(const Map& dict) {
        std::string out;
        for (const auto& entry : dict) {
            if (!out.empty()) out += ',';
            out += KeyText(entry.first);
        }
        return out;
    }

    // One "{0} : {1}" line per pair, joined by line feeds, none after the last.
    template <class Map> static std::string ToPairedString(const Map& dict) {
        std::string out;
        bool first = true;
        for (const auto& [key, value] : dict) {
            if (!first) out += '\n';
            first = false;
            out += KeyText(key);
            out += " : ";
            out += ValueText(value);
        }
        return out;
    }

    // A value as the SDK prints it: text as it is, numbers invariant, booleans
    // "True"/"False", an absent value as empty text.
    template <class V> static std::string ValueText(const V& value) {
        if constexpr (std::is_same_v<V, std::monostate>)
            return {};
        else if constexpr (std::is_same_v<V, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_convertible_v<const V&, std::string_view>)
            return std::string(std::string_view(value));
        else if constexpr (std::is_arithmetic_v<V>)
            return engine::Text::ToString(value);
        else if constexpr (requires { std::visit([](const auto&) {}, value); })
            return std::visit([](const auto& v) { return ValueText(v); }, value);
        else
            return ToString(value);
    }

private:
    template <class K> static std::string KeyText(const K& key) { return ValueText(key); }
};

using ConflictMode = DictionaryUtilities::ConflictMode;

} // namespace Tesselark::Quillgate::Scripts::Utilities
