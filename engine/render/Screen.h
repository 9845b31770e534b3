#pragma once
// The render target the player sees. Width and Height are render pixels:
// cameras, conversions and the overlay work in them, with the origin at the
// bottom left. SetResolution sets that size independently of the window (the
// picture is scaled to fit it); until it is called, the size follows the
// window's drawable size. The native size is captured when the back end
// starts, so a device class can be looked up on it.
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace engine {

class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static int NativeWidth() { return _nativeWidth; }
    static int NativeHeight() { return _nativeHeight; }
    static bool FullScreen() { return _fullScreen; }
    // Dots per inch of the display (96 where it cannot be read).
    static float Dpi() { return _dpi; }

    // Refused with an error when a side is not positive or above 16384.
    static bool SetResolution(int width, int height, bool fullScreen);

    // A window position (points, top-left origin, as SDL reports the mouse)
    // to render pixels (bottom-left origin), through the letterbox the picture
    // is shown in. Outside the picture gives values outside 0..Width/Height.
    static Vector2 WindowToScreenPoint(const Vector2& windowPoint);

    // Raised with the new render size when it changes.
    static inline Event<int, int> ResolutionChanged;

private:
    friend struct ScreenAccess;
    static inline int _width = 720;
    static inline int _height = 1280;
    static inline int _nativeWidth = 720;
    static inline int _nativeHeight = 1280;
    static inline bool _fullScreen = false;
    static inline bool _explicit = false;
    static inline float _dpi = 96.0f;
};

} // namespace engine
