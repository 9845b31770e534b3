/*
 * Wraps one node of a shared nlohmann document so that lookups can be chained without checking
 * each step. Child and At return a new view holding the same document, the found node or a null
 * pointer, and the path that was asked for. The type tests guard every read of the node, so a
 * chain through a missing key ends in the caller's fallback. The keyed getters, GetInt apart, just
 * combine Child with the matching accessor for the value itself.
 */
#include "engine/extras/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// JSON pointer escaping of one key.
std::string Escape(std::string_view key) {
    std::string out;
    for (char c : key) {
        // Each input character is looked at once, so the tilde of an inserted "~1" is not escaped
        // again: "a/b~c" becomes "a~1b~0c".
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

} // namespace

JsonValue::JsonValue() = default;

JsonValue::JsonValue(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string path)
    : _root(std::move(root)), _node(node), _path(std::move(path)) {}

JsonValue JsonValue::FromDocument(std::shared_ptr<const nlohmann::json> root) {
    // The pointer has to be read before root is moved from, since the move leaves root empty.
    const nlohmann::json* node = root.get();
    return JsonValue(std::move(root), node, "");
}

bool JsonValue::IsNull() const {
    // A missing value and a stored JSON null look the same here; Has tells them apart, being true
    // for a key that holds null.
    return !_node || _node->is_null();
}
bool JsonValue::IsObject() const {
    return _node && _node->is_object();
}
bool JsonValue::IsArray() const {
    return _node && _node->is_array();
}
bool JsonValue::IsString() const {
    return _node && _node->is_string();
}
bool JsonValue::IsNumber() const {
    return _node && _node->is_number();
}
bool JsonValue::IsBool() const {
    return _node && _node->is_boolean();
}

JsonValue JsonValue::Child(std::string_view key) const {
    // Built before the lookup so that a failed one still reports where the value would have been.
    std::string path = _path + "/" + Escape(key);
    if (!IsObject()) return JsonValue(_root, nullptr, std::move(path));
    auto it = _node->find(key);
    if (it == _node->end()) return JsonValue(_root, nullptr, std::move(path));
    return JsonValue(_root, &*it, std::move(path));
}

bool JsonValue::Has(std::string_view key) const {
    return IsObject() && _node->find(key) != _node->end();
}

std::string JsonValue::GetString(std::string_view key, std::string fallback) const {
    return Child(key).AsString(std::move(fallback));
}

double JsonValue::GetNumber(std::string_view key, double fallback) const {
    return Child(key).AsNumber(fallback);
}

int JsonValue::GetInt(std::string_view key, int fallback) const {
    JsonValue c = Child(key);
    if (!c.IsNumber()) return fallback;
    double d = c._node->get<double>();
    // Written as a negated range test so that NaN also gets the fallback, and done before the
    // cast, which is undefined for a double outside int. So 3.0 gives 3, while 2.5 and 3e9 give
    // the fallback.
    if (!(d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max())) ||
        std::floor(d) != d)
        return fallback;
    return int(d);
}

bool JsonValue::GetBool(std::string_view key, bool fallback) const {
    return Child(key).AsBool(fallback);
}

std::vector<JsonValue> JsonValue::GetArray(std::string_view key) const {
    return Child(key).Elements();
}

JsonValue JsonValue::Get(std::string_view key) const {
    return Child(key);
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> out;
    if (!IsObject()) return out;
    for (auto it = _node->begin(); it != _node->end(); ++it)
        out.push_back(it.key());
    return out;
}

JsonValue JsonValue::At(size_t index) const {
    std::string path = _path + "/" + std::to_string(index);
    // The bound is checked first because indexing a const json array past its end is undefined.
    if (!IsArray() || index >= _node->size()) return JsonValue(_root, nullptr, std::move(path));
    return JsonValue(_root, &(*_node)[index], std::move(path));
}

size_t JsonValue::Size() const {
    return (IsArray() || IsObject()) ? _node->size() : 0;
}

std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> out;
    if (!IsArray()) return out;
    out.reserve(_node->size());
    for (size_t i = 0; i < _node->size(); ++i)
        out.push_back(At(i));
    return out;
}

std::string JsonValue::AsString(std::string fallback) const {
    return IsString() ? _node->get<std::string>() : fallback;
}

double JsonValue::AsNumber(double fallback) const {
    return IsNumber() ? _node->get<double>() : fallback;
}

bool JsonValue::AsBool(bool fallback) const {
    return IsBool() ? _node->get<bool>() : fallback;
}

std::string JsonValue::ToJsonText() const {
    if (!_node) return "null";
    // With the replace handler, invalid UTF-8 in a string is written as the replacement character;
    // the default handler would throw.
    return _node->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonValue::Dump(int indent) const {
    if (!_node) return "null";
    // Any negative indent means one compact line, while 0 still breaks lines but without
    // indentation.
    return _node->dump(indent < 0 ? -1 : indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace engine
