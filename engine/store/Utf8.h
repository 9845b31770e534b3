#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// Stored text must pass, so whatever is read back is valid text too.
#include <string_view>

namespace engine {

bool IsValidUtf8(std::string_view text);

} // namespace engine
