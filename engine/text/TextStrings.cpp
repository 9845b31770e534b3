/*
 * Cuts text at a separator and lower-cases ASCII letters, leaving other bytes alone.
 */
#include "engine/text/Text.h"

namespace engine {

// The pieces point into `text`, which must outlive them. Empty pieces are kept: "a,,b" gives
// three, and empty text gives one.
std::vector<std::string_view> Text::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t at = text.find(separator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

std::string Text::Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

} // namespace engine
