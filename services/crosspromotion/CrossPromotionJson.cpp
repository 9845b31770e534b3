/*
 * Typed field readers behind the record parsing. Each looks its field up through Find, checks the
 * JSON type and, for integers, the range, and writes to out only once the value is accepted. An
 * empty Error means success, which includes an absent field.
 */
#include "services/crosspromotion/CrossPromotionJson.h"

#include <limits>

namespace Tesselark::Quillgate::CrossPromotionJson {

namespace {

// Folds a missing key and an explicit null into nullptr. The pointer refers into object and lasts
// only as long as that stays alive and unmodified.
const nlohmann::json* Find(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string WrongType(const char* name, const char* expected) {
    return std::string(name) + ": expected " + expected;
}

template <class Int>
Error ReadInteger(const nlohmann::json& object, const char* name, Int& out, const char* typeName) {
    const nlohmann::json* value = Find(object, name);
    if (!value) return std::nullopt;
    // This case must come first, because is_number_integer is also true for unsigned values and
    // get<int64_t> would turn a huge one negative. For an int32_t, 2147483648 exceeds 2147483647
    // and is reported as out of range.
    if (value->is_number_unsigned()) {
        const auto v = value->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
            return std::string(name) + ": out of range";
        out = static_cast<Int>(v);
        return std::nullopt;
    }
    // Floating-point numbers end here, even whole ones such as 3.0.
    if (!value->is_number_integer()) return WrongType(name, typeName);
    const auto v = value->get<int64_t>();
    // Can only reject for the 32-bit type; an int64_t target covers the full range of v.
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        return std::string(name) + ": out of range";
    out = static_cast<Int>(v);
    return std::nullopt;
}

} // namespace

// The message carries no field name; for a nested record the templated Read makes the same check
// first and adds the name.
Error ExpectObject(const nlohmann::json& value) {
    if (!value.is_object()) return std::string("expected an object");
    return std::nullopt;
}

Error Read(const nlohmann::json& object, const char* name, std::string& out) {
    const nlohmann::json* value = Find(object, name);
    if (!value) return std::nullopt;
    if (!value->is_string()) return WrongType(name, "a string");
    out = value->get<std::string>();
    return std::nullopt;
}

Error Read(const nlohmann::json& object, const char* name, int32_t& out) {
    return ReadInteger(object, name, out, "a 32-bit integer");
}

Error Read(const nlohmann::json& object, const char* name, int64_t& out) {
    return ReadInteger(object, name, out, "a 64-bit integer");
}

Error Read(const nlohmann::json& object, const char* name, bool& out) {
    const nlohmann::json* value = Find(object, name);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) return WrongType(name, "a boolean");
    out = value->get<bool>();
    return std::nullopt;
}

} // namespace Tesselark::Quillgate::CrossPromotionJson
