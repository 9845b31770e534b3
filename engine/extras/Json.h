#pragma once
// Parsing JSON text. Bad input is logged with its place (line, column and
// byte) and gives nothing; no exception crosses this API. Input above 4 MiB
// and nesting deeper than 64 are refused, since copies and dumps recurse.
#include "engine/extras/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Json {
public:
    static constexpr size_t MaxBytes = 4u << 20;
    static constexpr int MaxDepth = 64;

    // source names the text in the error ("<text>" when empty).
    static std::optional<JsonValue> Parse(std::string_view text, std::string_view source = {});
    // The file's name leads every error.
    static std::optional<JsonValue> ParseFile(const std::string& path);
    // The last error message Parse logged (tests, tools); empty after a success.
    static const std::string& LastError();
};

} // namespace engine
