/*
 * Defines a float colour and its byte-packed counterpart, each implicitly convertible to the
 * other. Going to Color32 clamps and rounds, so values outside 0..1 are lost; coming back divides
 * by 255. Neither direction applies a gamma curve. Arithmetic and interpolation on Color treat
 * alpha like the other channels and leave results unclamped, so sums can exceed 1 until they are
 * packed.
 */
#pragma once
// Linear RGBA colour with float channels (usually 0..1; not clamped except
// where stated), and its packed 8-bit form Color32.
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Declared early because Color's converting constructor names it. That constructor's body has to
// wait until Color32 is complete, at the end of the header.
struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }
    Color(const Color32& c);

    // Indices 0, 1 and 2 are r, g and b; every other index, negative ones included, reads alpha.
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // Not pure (1, 1, 0): the game's colours were picked against this warmer yellow.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // Channels are blended independently, without weighting r, g and b by alpha. A t outside 0..1
    // extrapolates: from 0 to 1 at t = 2 gives 2.
    static Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // The weights add up to 1, so a grey keeps its own level. Alpha plays no part.
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // "#RRGGBB" or "#RRGGBBAA" (either case). Anything else -> nullopt.
    static std::optional<Color> FromHex(std::string_view text);
    // "RRGGBB" or "RRGGBBAA", upper case, no '#'; channels clamped to 0..1.
    std::string ToHex(bool withAlpha = false) const;

    // Hue, saturation and value all in 0..1.
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
};

// Alpha is added too: two opaque colours sum to alpha 2.
inline Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
// Alpha is subtracted too, so the difference of two opaque colours has alpha 0.
inline Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise tint.
inline Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Scales alpha along with the rest; to dim a colour but keep its opacity, restore alpha with
// WithAlpha.
inline Color operator*(const Color& c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
inline Color operator*(float s, const Color& c) {
    return c * s;
}
inline Color operator/(const Color& c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Approximate, like the vectors: squared channel distance below 1e-10.
inline bool operator==(const Color& x, const Color& y) {
    // The limit is a distance of 1e-5, far below one 8-bit step (1/255, about 0.0039), so colours
    // made from different Color32 values still compare unequal. A NaN channel makes the colours
    // unequal.
    float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
inline bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Channels clamped to 0..1, then rounded to the nearest of 0..255.
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    static Color32 Lerp(const Color32& x, const Color32& y, float t);

private:
    // NaN reads as 0.
    static std::uint8_t ToByte(float f) {
        if (!(f > 0.0f)) return 0;
        // Testing for 1 first keeps large values and infinity away from the cast, which is
        // undefined for results out of range. Adding 0.5 turns truncation into rounding: 0.5
        // becomes 128.
        return f >= 1.0f ? 255 : static_cast<std::uint8_t>(f * 255.0f + 0.5f);
    }
};

// Exact, unlike the comparison for Color. Comparing a Color with a Color32 is ambiguous, as either
// side could convert, so one must be converted explicitly.
inline bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline bool operator!=(const Color32& x, const Color32& y) {
    return !(x == y);
}

// Packing the result again restores the same bytes, since the rounding in ToByte absorbs the
// division error.
inline Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

} // namespace engine
