#pragma once
// Pieces shared by the Text sources; not part of the module's interface.
#include "engine/text/DateTime.h"

#include <string>
#include <string_view>

namespace engine::text_internal {

// Logs `message` as a warning the first time `key` is seen, so a broken pattern
// formatted every frame costs one line, not a flood.
void WarnOnce(std::string_view key, std::string_view message);

// Appends `value` in a date format (see Text.h); an unusable format falls back
// to the default one, with a warning.
void AppendDate(std::string& out, const DateTime& value, std::string_view format);

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace engine::text_internal
