/*
 * Turns comma-separated configuration text into vectors. The typed readers each give ParseAll a
 * parser for one piece; it cuts the text with SplitOnComma and puts a zero value where parsing
 * fails, so an index in the result matches the position in the text. The string reader shares none
 * of this: it splits on the quoted separator and logs nothing.
 */
#include "services/remote_config/Utilities.h"

#include "engine/log/Log.h"

#include <optional>

namespace ABTRConfig {
namespace {

// The pieces are views into the caller's text, which must outlive them. Empty pieces are kept:
// "1,,2" gives "1", "" and "2", and empty text gives one empty piece, not none.
std::vector<std::string_view> SplitOnComma(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

template <class T, class Parse>
std::vector<T> ParseAll(std::string_view text, const char* name, Parse parse) {
    std::vector<T> out;
    for (std::string_view piece : SplitOnComma(text)) {
        std::optional<T> v = parse(piece);
        if (v) {
            out.push_back(*v);
        } else {
            out.push_back(T{});
            engine::Log::Error("[{0}] Comma Separated Values are not in a valid format!", name);
        }
    }
    return out;
}

} // namespace

std::vector<int32_t> Utilities::CSVToIntegerArray(std::string_view text) {
    return ParseAll<int32_t>(text, "CSVToIntegerArray",
                             [](std::string_view p) { return engine::Text::TryParseInt32(p); });
}

std::vector<float> Utilities::CSVToFloatArray(std::string_view text) {
    return ParseAll<float>(text, "CSVToFloatArray",
                           [](std::string_view p) { return engine::Text::TryParseFloat(p); });
}

std::vector<bool> Utilities::CSVToBoolArray(std::string_view text) {
    return ParseAll<bool>(text, "CSVToBoolArray", [](std::string_view p) {
        // The invariant boolean reader takes no white space of its own.
        size_t b = p.find_first_not_of(" \t\r\n"), e = p.find_last_not_of(" \t\r\n");
        // A blank piece has no first character to start from, and substr at npos would throw, so
        // it goes down ParseAll's failure path as nullopt.
        return b == std::string_view::npos ? std::nullopt
                                           : engine::Text::TryParseBool(p.substr(b, e - b + 1));
    });
}

std::vector<int64_t> Utilities::CSVToLongArray(std::string_view text) {
    return ParseAll<int64_t>(text, "CSVToLongArray",
                             [](std::string_view p) { return engine::Text::TryParseInt64(p); });
}

std::vector<std::string> Utilities::CSVToStringArray(std::string_view text) {
    size_t b = 0, e = text.size();
    // Both loops stop where b meets e, so text made only of quotes ends as one empty string.
    while (b < e && text[b] == '"')
        ++b;
    while (e > b && text[e - 1] == '"')
        --e;
    std::string_view body = text.substr(b, e - b);
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t sep = body.find(STRINGSEPERATOR, start);
        if (sep == std::string_view::npos) {
            out.emplace_back(body.substr(start));
            return out;
        }
        out.emplace_back(body.substr(start, sep - start));
        start = sep + STRINGSEPERATOR.size();
    }
}

} // namespace ABTRConfig
