/*
 * Decides whether text may enter the store and maps a value to its type number.
 */
#include "engine/store/StoreValue.h"

#include "engine/text/Utf8.h"

namespace engine {

std::optional<std::string> RefuseStoreText(std::string_view text) {
    // Size goes first, so the UTF-8 scan never runs over more than the limit.
    if (text.size() > StoreMaxTextBytes)
        return std::to_string(text.size()) + " bytes is over the limit of " +
               std::to_string(StoreMaxTextBytes);
    if (!Utf8::IsValid(text)) return std::string("not valid UTF-8");
    return std::nullopt;
}

std::optional<std::string> RefuseStoreKey(std::string_view key) {
    if (key.empty()) return std::string("empty key");
    if (auto why = RefuseStoreText(key)) return "key " + *why;
    return std::nullopt;
}

StoreType TypeOf(const StoreValue& value) {
    // Follows the order of the alternatives in StoreValue; reordering them means changing these
    // cases too.
    switch (value.index()) {
    case 0:
        return StoreType::Int;
    case 1:
        return StoreType::Float;
    default:
        return StoreType::String;
    }
}

} // namespace engine
