#pragma once
// Reading and writing the cross-promotion records. Written: every field, in
// declaration order, keyed by its field name. Read: a missing (or null) field
// stays empty, an unknown one is ignored, and a wrong type or a number out of
// range is an error that leaves the target untouched.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Tesselark::Quillgate::CrossPromotionJson {

using Error = std::optional<std::string>;

Error Read(const nlohmann::json& object, const char* name, std::string& out);
Error Read(const nlohmann::json& object, const char* name, int32_t& out);
Error Read(const nlohmann::json& object, const char* name, int64_t& out);
Error Read(const nlohmann::json& object, const char* name, bool& out);

// A nested record: T::FromJson(json, T&) -> Error.
template <class T>
requires requires(const nlohmann::json& j, T& t) {
    { T::FromJson(j, t) } -> std::same_as<Error>;
}
Error Read(const nlohmann::json& object, const char* name, T& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_object()) return std::string(name) + ": expected an object";
    if (Error e = T::FromJson(*it, out)) return std::string(name) + "." + *e;
    return std::nullopt;
}

// Refuses anything but an object; the records are always objects.
Error ExpectObject(const nlohmann::json& value);

// Reads a record from JSON text; a parse error is an error too.
template <class T> Error FromText(const std::string& text, T& out) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::string("not JSON");
    return T::FromJson(parsed, out);
}

} // namespace Tesselark::Quillgate::CrossPromotionJson

namespace Tesselark::Quillgate::CrossPromotionJson {

// Reads the named fields in order; the first error wins.
template <class... T> Error Fields(const nlohmann::json& object, std::pair<const char*, T*>... fields) {
    Error error;
    ((error = error ? error : Read(object, fields.first, *fields.second)), ...);
    return error;
}

template <class T> std::pair<const char*, T*> F(const char* name, T& field) {
    return {name, &field};
}

} // namespace Tesselark::Quillgate::CrossPromotionJson

namespace Tesselark::Quillgate::CrossPromotionJson {

// Reads into a fresh record and hands it over only when every field read.
template <class T, class Reader> Error ReadRecord(const nlohmann::json& json, T& out, Reader read) {
    if (Error error = ExpectObject(json)) return error;
    T record;
    if (Error error = read(record)) return error;
    out = std::move(record);
    return std::nullopt;
}

} // namespace Tesselark::Quillgate::CrossPromotionJson
