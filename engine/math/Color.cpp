/*
 * Conversions between Color and hex text or hue/saturation/value, plus blending of packed colours.
 * Hex text passes through Color32 in both directions, so it carries 8 bits per channel. The two
 * HSV functions work on a hue circle cut into six sectors, and both handle the wrapped hue landing
 * exactly on 1.
 */
#include "engine/math/Color.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha is preset to 255, so the six-digit form comes out opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::string Color::ToHex(bool withAlpha) const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Color32 c(*this);
    std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::string out;
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s <= 0.0f) return {v, v, v, 1.0f};
    float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can round up to exactly 1 for a tiny negative hue, making hh 6. The clamp then gives
    // sector 5 with f = 1, where q equals p: the same red as hue 0.
    int sector = Mathf::Clamp(static_cast<int>(hh), 0, 5);
    float f = hh - static_cast<float>(sector);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    float mn = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hh;
    if (mx == c.r)
        hh = (c.g - c.b) / d;
    else if (mx == c.g)
        hh = 2.0f + (c.b - c.r) / d;
    else
        hh = 4.0f + (c.r - c.g) / d;
    // With red largest and blue above green, hh is negative: (1, 0, 0.5) gives -0.5, which wraps
    // to about 0.917.
    h = Mathf::Repeat(hh / 6.0f, 1.0f);
    if (h >= 1.0f) h = 0.0f;
}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        // Mixing in float lets a channel fall as well as rise. The cast drops the fraction: 0 to
        // 255 at t = 0.5 gives 127.
        return static_cast<std::uint8_t>(static_cast<float>(a) +
                                         (static_cast<float>(b) - static_cast<float>(a)) * t);
    };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

} // namespace engine
