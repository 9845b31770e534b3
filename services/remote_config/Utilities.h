#pragma once
// Readers for remote-configuration values. The typed readers split on "," and
// parse each piece in the invariant culture (white space around a piece is
// allowed); a piece that does not parse becomes the type's zero and writes one
// error line naming the reader. They never fail as a whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ABTRConfig {

class Utilities {
public:
    // Double quote, comma, double quote: the separator of quoted lists.
    static constexpr std::string_view STRINGSEPERATOR = "\",\"";

    static std::vector<int32_t> CSVToIntegerArray(std::string_view text);
    static std::vector<float> CSVToFloatArray(std::string_view text);
    static std::vector<bool> CSVToBoolArray(std::string_view text);
    static std::vector<int64_t> CSVToLongArray(std::string_view text);
    // Drops every double quote at both ends, then splits on STRINGSEPERATOR,
    // keeping empty entries; text without quotes is one element.
    static std::vector<std::string> CSVToStringArray(std::string_view text);

    // "[a, b]"; "[]" for none.
    template <class T> static std::string ElementsToString(const std::vector<T>& array);
};

} // namespace ABTRConfig

#include "engine/text/Text.h"

namespace ABTRConfig {

template <class T> std::string Utilities::ElementsToString(const std::vector<T>& array) {
    std::string out = "[";
    for (size_t i = 0; i < array.size(); ++i) {
        if (i) out += ", ";
        if constexpr (std::is_same_v<T, bool>)
            out += array[i] ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<T>)
            out += engine::Text::ToString(array[i]);
        else
            out += array[i];
    }
    return out + "]";
}

} // namespace ABTRConfig
