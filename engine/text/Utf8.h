#pragma once
// UTF-8, strictly: no overlong forms, no surrogates, nothing past U+10FFFF.
// The store refuses text that is not valid; the font and the text formatter
// read a byte that starts no valid sequence as one U+FFFD, so bad bytes show
// and count as one replacement character each.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    struct CodePoint {
        char32_t Value = Replacement;
        // Bytes the code point takes; 1 for a bad byte.
        size_t Length = 1;
        bool Valid = false;
    };

    // The code point that starts at byte `at` (at < text.size()).
    static CodePoint DecodeAt(std::string_view text, size_t at);
    static std::u32string Decode(std::string_view text);
    static bool IsValid(std::string_view text);
    // Characters as Decode reads them.
    static size_t Length(std::string_view text);
};

} // namespace engine
