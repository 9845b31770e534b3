/*
 * Turns a pixel size into a finite, positive canvas scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScale(float width, float height) const {
    float s = ScaleFactor;
    if (UiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (ReferenceResolution.x > 0 && ReferenceResolution.y > 0 && width > 0 && height > 0) {
            float lw = std::log(width / ReferenceResolution.x);
            float lh = std::log(height / ReferenceResolution.y);
            float m = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
            // A 1600x600 screen against 800x600 at match 0.5 blends the ratios 2 and 1 to about
            // 1.414.
            s = std::exp(lw + (lh - lw) * m);
        } else {
            s = 1.0f;
        }
    }
    // Positive infinity becomes 1; NaN fails the comparisons and ends at 1e-4.
    if (!(s > 1e-4f) || !std::isfinite(s)) s = s > 0 && !std::isfinite(s) ? 1.0f : 1e-4f;
    return s;
}

} // namespace engine::ui
