#pragma once
// A read-only view of a parsed JSON document (cheap to copy: it shares the
// document). Accessors never throw: a missing key or a value of the wrong
// type gives the fallback. GetString reads JSON strings only, so a number
// where a string is expected reads as empty.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValue {
public:
    JsonValue(); // null
    static JsonValue FromDocument(std::shared_ptr<const nlohmann::json> root);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    // Object members.
    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    double GetNumber(std::string_view key, double fallback = 0) const;
    // Numbers that are whole and fit an int; the fallback otherwise.
    int GetInt(std::string_view key, int fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    // Empty when missing or not an array.
    std::vector<JsonValue> GetArray(std::string_view key) const;
    // Null when missing.
    JsonValue Get(std::string_view key) const;
    std::vector<std::string> Keys() const;

    // Array elements (null out of range) and sizes (0 for scalars).
    JsonValue At(size_t index) const;
    size_t Size() const;
    std::vector<JsonValue> Elements() const;

    // This value itself.
    std::string AsString(std::string fallback = {}) const;
    double AsNumber(double fallback = 0) const;
    bool AsBool(bool fallback = false) const;

    // Compact text of this value (what the remote-config back end stores).
    std::string ToJsonText() const;
    // Indented text, for logs and tools.
    std::string Dump(int indent = 2) const;
    // Where this value sits in its document, as a JSON pointer ("" = root).
    const std::string& Path() const { return _path; }

private:
    JsonValue(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string path);
    JsonValue Child(std::string_view key) const;
    std::shared_ptr<const nlohmann::json> _root;
    const nlohmann::json* _node = nullptr;
    std::string _path;
};

} // namespace engine
