#pragma once
// Checks level and config data at load: each Require reads a member and
// records an error naming the file, the JSON path and the reason when the
// member is missing, of the wrong type or out of range, then returns the
// fallback so the caller can go on collecting errors.
#include "engine/extras/JsonValue.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValidator {
public:
    explicit JsonValidator(std::string file) : _file(std::move(file)) {}

    std::string RequireString(const JsonValue& object, std::string_view key, bool allowEmpty = true);
    double RequireNumber(const JsonValue& object, std::string_view key,
                         double min = -std::numeric_limits<double>::infinity(),
                         double max = std::numeric_limits<double>::infinity());
    int RequireInt(const JsonValue& object, std::string_view key, int min = std::numeric_limits<int>::min(),
                   int max = std::numeric_limits<int>::max());
    bool RequireBool(const JsonValue& object, std::string_view key);
    std::vector<JsonValue> RequireArray(const JsonValue& object, std::string_view key, size_t minSize = 0);
    JsonValue RequireObject(const JsonValue& object, std::string_view key);

    // A rule of the caller's own, at a value ("levels/3/chests": "fewer than 2 chests").
    void Fail(const JsonValue& at, std::string_view reason);
    void Fail(const JsonValue& object, std::string_view key, std::string_view reason);

    bool Ok() const { return _errors.empty(); }
    // "<file>: <path>: <reason>", in the order found.
    const std::vector<std::string>& Errors() const { return _errors; }
    // Logs every error; returns Ok().
    bool Report() const;

private:
    bool Present(const JsonValue& object, std::string_view key);
    std::string PathOf(const JsonValue& object, std::string_view key) const;
    std::string _file;
    std::vector<std::string> _errors;
};

} // namespace engine
