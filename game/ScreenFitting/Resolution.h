#pragma once
// A screen size in pixels; built height first, as Resolution(h, w).
struct Resolution {
    int H = 0;
    int W = 0;
    constexpr Resolution() = default;
    constexpr Resolution(int h, int w) : H(h), W(w) {}
    friend constexpr bool operator==(const Resolution&, const Resolution&) = default;
    friend constexpr auto operator<=>(const Resolution&, const Resolution&) = default;
};
