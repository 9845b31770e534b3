/*
 * Wraps nlohmann JSON lookups for the clip parser. A caller makes one Reader per source, passes it
 * through all reads and stops at the first false; the message then waits in Error.
 */
#pragma once
// Checked reads of animation JSON: each failure says the file and field.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine::animjson {

// Builds the path shown in errors: "curves[0]" and "path" give "curves[0].path", while a top-level
// key stands alone.
inline std::string Join(const std::string& field, const std::string& key) {
    return field.empty() ? key : field + "." + key;
}

struct Reader {
    std::string Source;
    std::string Error;

    // Keeps the first error, as later ones are often its consequence. The result is false in all
    // cases, so callers can return it directly.
    bool Fail(const std::string& field, const std::string& what) {
        if (Error.empty()) Error = Source + ": " + field + ": " + what;
        return false;
    }
    // A missing optional key counts as success and leaves out untouched, so the caller's preset
    // value serves as the default.
    bool Number(const nlohmann::json& j, const char* key, const std::string& field, float& out,
                bool required) {
        auto it = j.find(key);
        if (it == j.end()) return required ? Fail(Join(field, key), "missing") : true;
        if (!it->is_number()) return Fail(Join(field, key), "must be a number");
        double v = it->get<double>();
        if (!std::isfinite(v)) return Fail(Join(field, key), "must be finite");
        out = float(v);
        return true;
    }
    bool Bool(const nlohmann::json& j, const char* key, const std::string& field, bool& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_boolean()) return Fail(Join(field, key), "must be true or false");
        out = it->get<bool>();
        return true;
    }
    bool String(const nlohmann::json& j, const char* key, const std::string& field, std::string& out,
                bool required) {
        auto it = j.find(key);
        if (it == j.end()) return required ? Fail(Join(field, key), "missing") : true;
        if (!it->is_string()) return Fail(Join(field, key), "must be a text");
        out = it->get<std::string>();
        return true;
    }
    // Null means either absent or of the wrong type; only Error tells them apart. The pointer
    // refers into j and lasts no longer than j.
    const nlohmann::json* Array(const nlohmann::json& j, const char* key, const std::string& field) {
        auto it = j.find(key);
        if (it == j.end()) return nullptr;
        if (!it->is_array()) {
            Fail(Join(field, key), "must be a list");
            return nullptr;
        }
        return &*it;
    }
};

} // namespace engine::animjson
