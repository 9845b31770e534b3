/*
 * Turns marked-up text into runs of one style in three passes: collect the well-formed tags, pair
 * them, then walk the pairs with a stack of styles. Tags are kept as byte ranges in the input, so
 * whatever is not a matched tag is copied through literally. The runs own their text and do not
 * refer to the input afterwards.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine::ui {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Token {
    size_t Begin = 0, End = 0; // bytes of the tag in the text
    TagKind Kind{};
    bool Closing = false;
    engine::Color Color;
    int Size = 0;
    bool Matched = false;
};

// Strips one pair of equal quotes. The size check keeps a lone quote character from counting as
// both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Expects text[at] to be '<' and takes everything up to the first '>', even one inside quotes. An
// empty result tells Parse to treat the '<' as ordinary text.
std::optional<Token> ReadTag(std::string_view text, size_t at) {
    size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(at + 1, close - at - 1);
    Token t;
    t.Begin = at;
    t.End = close + 1;
    if (!body.empty() && body.front() == '/') {
        t.Closing = true;
        body.remove_prefix(1);
        if (body == "b")
            t.Kind = TagKind::Bold;
        else if (body == "i")
            t.Kind = TagKind::Italic;
        else if (body == "color")
            t.Kind = TagKind::Color;
        else if (body == "size")
            t.Kind = TagKind::Size;
        else
            return std::nullopt;
        return t;
    }
    if (body == "b") {
        t.Kind = TagKind::Bold;
        return t;
    }
    if (body == "i") {
        t.Kind = TagKind::Italic;
        return t;
    }
    if (body.rfind("color=", 0) == 0) {
        std::string_view v = Unquote(body.substr(6));
        if (!v.empty() && v.front() == '#') {
            auto c = engine::Color::FromHex(v);
            if (!c) return std::nullopt;
            t.Color = *c;
        } else if (!RichText::NamedColor(v, t.Color)) {
            return std::nullopt;
        }
        t.Kind = TagKind::Color;
        return t;
    }
    if (body.rfind("size=", 0) == 0) {
        std::string_view v = Unquote(body.substr(5));
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The number must use up the whole value and lie in 1 to 1000, so "12px", "0" and an empty
        // value are all refused.
        if (ec != std::errc() || p != v.data() + v.size() || n <= 0 || n > 1000) return std::nullopt;
        t.Kind = TagKind::Size;
        t.Size = n;
        return t;
    }
    return std::nullopt;
}

// Skipping empty pieces means adjacent tags leave no empty runs behind.
void Append(std::vector<TextRun>& runs, std::string_view piece, const TextStyle& style) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().Style == style)
        runs.back().Text.append(piece);
    else
        runs.push_back(TextRun{std::string(piece), style});
}

} // namespace

bool RichText::NamedColor(std::string_view name, engine::Color& out) {
    struct Named {
        const char* Name;
        uint32_t Rgb;
    };
    static const Named names[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
        {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
    };
    for (auto& n : names)
        if (name == n.Name) {
            // Splits 0xRRGGBB into channels: orange, 0xffa500, gives 255, 165 and 0, each divided
            // by 255, with full alpha.
            out = engine::Color(float((n.Rgb >> 16) & 255) / 255.0f, float((n.Rgb >> 8) & 255) / 255.0f,
                                float(n.Rgb & 255) / 255.0f, 1.0f);
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        Append(runs, text, base);
        return runs;
    }
    std::vector<Token> tokens;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        if (auto t = ReadTag(text, i)) {
            tokens.push_back(*t);
            // The loop's ++i then lands just after the tag. When ReadTag fails, the scan moves on
            // by one character only, so in "<<b>" the second '<' still starts a tag.
            i = t->End - 1;
        }
    }
    // Pair tags: a closing tag closes the innermost open tag of its kind only
    // when that tag is the innermost open one.
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        // A closing tag that does not fit is left unmatched and pops nothing. In "<b><i>x</b></i>"
        // the </b> meets an open <i> and is skipped, then </i> pairs with <i>; the result is a
        // plain "<b>" followed by an italic "x</b>".
        if (!tokens[k].Closing) {
            open.push_back(k);
        } else if (!open.empty() && tokens[open.back()].Kind == tokens[k].Kind) {
            tokens[open.back()].Matched = true;
            tokens[k].Matched = true;
            open.pop_back();
        }
    }
    // The base style sits at the bottom. Matched tags are properly nested, so each pop removes
    // what its opening tag pushed and the stack never empties.
    std::vector<TextStyle> stack{base};
    size_t pos = 0;
    for (auto& t : tokens) {
        // pos stays put here, so the unmatched tag goes out as text with the next piece.
        if (!t.Matched) continue;
        Append(runs, text.substr(pos, t.Begin - pos), stack.back());
        pos = t.End;
        if (t.Closing) {
            stack.pop_back();
            continue;
        }
        // Starts from a copy of the enclosing style, so an inner tag changes one property and
        // keeps the rest.
        TextStyle s = stack.back();
        switch (t.Kind) {
        case TagKind::Bold:
            s.Bold = true;
            break;
        case TagKind::Italic:
            s.Italic = true;
            break;
        case TagKind::Color:
            s.HasColor = true;
            s.Color = t.Color;
            break;
        case TagKind::Size:
            s.Size = t.Size;
            break;
        }
        stack.push_back(s);
    }
    Append(runs, text.substr(pos), stack.back());
    return runs;
}

} // namespace engine::ui
