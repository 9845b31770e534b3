#pragma once
// The back ends' side of Screen.
namespace engine {

struct ScreenAccess {
    // A back end started at this size: native and render size both.
    static void Start(int width, int height, float dpi);
    // Follows the window unless SetResolution fixed the size.
    static void WindowResized(int drawableWidth, int drawableHeight);
    static void SetRenderSize(int width, int height);
};

} // namespace engine
