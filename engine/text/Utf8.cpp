/*
 * Decodes UTF-8 one code point at a time; the whole-string functions all walk the text through
 * DecodeAt, stepping by the length it returns. A bad byte has length 1, so the walk always moves
 * on and picks up again at the next byte.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace engine {

Utf8::CodePoint Utf8::DecodeAt(std::string_view text, size_t at) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data()) + at;
    const size_t left = text.size() - at;
    const std::uint8_t c = p[0];
    if (c < 0x80) return {c, 1, true};
    size_t extra;
    char32_t cp;
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        // A continuation byte or 0xF8 and above can't start a sequence; the defaults report one
        // bad byte.
        return {};
    }
    // Must precede the loop, which would otherwise read past the end of a cut-off sequence.
    if (left <= extra) return {};
    for (size_t i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // `min` catches overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, extra + 1, true};
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound, as each code point takes at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const CodePoint cp = DecodeAt(text, i);
        out.push_back(cp.Value);
        i += cp.Length;
    }
    return out;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const CodePoint cp = DecodeAt(text, i);
        if (!cp.Valid) return false;
        i += cp.Length;
    }
    return true;
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n)
        i += DecodeAt(text, i).Length;
    return n;
}

} // namespace engine
