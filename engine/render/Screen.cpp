/*
 * Holds the render size and maps window positions into it. Size changes pass through
 * SetRenderSize, which raises the event only when a side differs. After a successful
 * SetResolution, window resizes no longer change the size until Start clears that choice.
 */
#include "engine/render/Screen.h"

#include "engine/log/Log.h"
#include "engine/render/Window.h"
#include "engine/render/detail/ScreenAccess.h"

#include <algorithm>

namespace engine {

bool Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("resolution {0}x{1} refused: sides must be 1 to 16384", width, height);
        return false;
    }
    _explicit = true;
    _fullScreen = fullScreen;
    ScreenAccess::SetRenderSize(width, height);
    return true;
}

Vector2 Screen::WindowToScreenPoint(const Vector2& p) {
    // Without a usable window the point is taken as render pixels and only y is flipped.
    if (!Window::IsOpen() || Window::Width() <= 0 || Window::Height() <= 0)
        return {p.x, float(_height) - p.y};
    // The picture is shown aspect-fit and centred in the window.
    float ww = float(Window::Width()), wh = float(Window::Height());
    // A 720x1280 picture in a 1000x1280 window has scale 1 and side bars of 140, so window point
    // (140, 0) maps to (0, 1280), the picture's top left.
    float scale = std::min(ww / float(_width), wh / float(_height));
    float ox = (ww - float(_width) * scale) * 0.5f, oy = (wh - float(_height) * scale) * 0.5f;
    float x = (p.x - ox) / scale;
    float yDown = (p.y - oy) / scale;
    return {x, float(_height) - yDown};
}

void ScreenAccess::SetRenderSize(int width, int height) {
    bool changed = width != Screen::_width || height != Screen::_height;
    Screen::_width = width;
    Screen::_height = height;
    // Raised after both sides are stored, so listeners that read Width and Height see the new
    // size.
    if (changed) Screen::ResolutionChanged.Raise(width, height);
}

void ScreenAccess::Start(int width, int height, float dpi) {
    Screen::_nativeWidth = width;
    Screen::_nativeHeight = height;
    Screen::_explicit = false;
    Screen::_fullScreen = false;
    Screen::_dpi = dpi;
    SetRenderSize(width, height);
}

void ScreenAccess::WindowResized(int drawableWidth, int drawableHeight) {
    // A drawable size of zero is ignored, which keeps the last usable render size.
    if (!Screen::_explicit && drawableWidth > 0 && drawableHeight > 0)
        SetRenderSize(drawableWidth, drawableHeight);
}

} // namespace engine
