/*
 * Reads typed members out of JSON objects and collects problems instead of stopping at the first.
 * Each Require first goes through Present, then checks the type and any limit, adding at most one
 * error per call and still returning a value. Errors wait in _errors until Report logs them, so
 * the caller must check Ok or Report before relying on the values.
 */
#include "engine/extras/JsonValidator.h"

#include "engine/log/Log.h"

#include <cmath>

namespace engine {

std::string JsonValidator::PathOf(const JsonValue& object, std::string_view key) const {
    return object.Get(key).Path();
}

void JsonValidator::Fail(const JsonValue& at, std::string_view reason) {
    // An empty path is shown as "/" so the message still names a place.
    std::string path = at.Path().empty() ? std::string("/") : at.Path();
    _errors.push_back(_file + ": " + path + ": " + std::string(reason));
}

void JsonValidator::Fail(const JsonValue& object, std::string_view key, std::string_view reason) {
    Fail(object.Get(key), reason);
}

bool JsonValidator::Present(const JsonValue& object, std::string_view key) {
    if (!object.IsObject()) {
        Fail(object, "expected an object");
        return false;
    }
    if (!object.Has(key)) {
        Fail(object, key, "missing");
        return false;
    }
    return true;
}

std::string JsonValidator::RequireString(const JsonValue& object, std::string_view key, bool allowEmpty) {
    if (!Present(object, key)) return {};
    JsonValue v = object.Get(key);
    if (!v.IsString()) {
        Fail(v, "expected a string");
        return {};
    }
    std::string s = v.AsString();
    if (!allowEmpty && s.empty()) Fail(v, "must not be empty");
    return s;
}

double JsonValidator::RequireNumber(const JsonValue& object, std::string_view key, double min, double max) {
    // An infinite min is no usable fallback, so 0 is returned instead.
    if (!Present(object, key)) return std::isfinite(min) ? min : 0;
    JsonValue v = object.Get(key);
    if (!v.IsNumber()) {
        Fail(v, "expected a number");
        return std::isfinite(min) ? min : 0;
    }
    double d = v.AsNumber();
    if (d < min || d > max) {
        Fail(v, fmt::format("{0} is out of range [{1}, {2}]", d, min, max));
        // The value is clamped as well as reported: 12 in [0, 10] records an error and returns 10.
        return d < min ? min : max;
    }
    return d;
}

int JsonValidator::RequireInt(const JsonValue& object, std::string_view key, int min, int max) {
    // Picks the allowed value nearest 0: [3, 9] gives 3, [-9, -2] gives -2 and [-5, 5] gives 0.
    if (!Present(object, key)) return min > 0 ? min : (max < 0 ? max : 0);
    JsonValue v = object.Get(key);
    double d = v.AsNumber(0.5);
    // Goes by value, not spelling: 2.0 is accepted, 2.5 is not.
    if (!v.IsNumber() || std::floor(d) != d) {
        Fail(v, "expected a whole number");
        return min > 0 ? min : (max < 0 ? max : 0);
    }
    // Compared as doubles before the cast, because converting a double that does not fit an int is
    // undefined. With the default limits, 3000000000 is reported and returns 2147483647.
    if (d < double(min) || d > double(max)) {
        Fail(v, fmt::format("{0} is out of range [{1}, {2}]", d, min, max));
        return d < double(min) ? min : max;
    }
    return int(d);
}

bool JsonValidator::RequireBool(const JsonValue& object, std::string_view key) {
    if (!Present(object, key)) return false;
    JsonValue v = object.Get(key);
    if (!v.IsBool()) {
        Fail(v, "expected true or false");
        return false;
    }
    return v.AsBool();
}

std::vector<JsonValue> JsonValidator::RequireArray(const JsonValue& object, std::string_view key,
                                                   size_t minSize) {
    if (!Present(object, key)) return {};
    JsonValue v = object.Get(key);
    if (!v.IsArray()) {
        Fail(v, "expected an array");
        return {};
    }
    // A short array is reported but its entries are still returned, so the caller can check those
    // too.
    if (v.Size() < minSize)
        Fail(v, fmt::format("expected at least {0} entries, found {1}", minSize, v.Size()));
    return v.Elements();
}

JsonValue JsonValidator::RequireObject(const JsonValue& object, std::string_view key) {
    if (!Present(object, key)) return JsonValue();
    JsonValue v = object.Get(key);
    if (!v.IsObject()) {
        Fail(v, "expected an object");
        return JsonValue();
    }
    return v;
}

bool JsonValidator::Report() const {
    // The list is not cleared, so a second Report logs the same errors again.
    for (const std::string& e : _errors)
        Log::Error("{0}", e);
    return Ok();
}

} // namespace engine
