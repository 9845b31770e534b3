#pragma once
// How a root canvas maps canvas units to screen pixels. ScaleWithScreenSize:
// scale = exp(lerp(ln(w / rw), ln(h / rh), match)); ConstantPixelSize: ScaleFactor.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode UiScaleMode = ScaleMode::ConstantPixelSize;
    float ScaleFactor = 1.0f;
    Vector2 ReferenceResolution{800.0f, 600.0f};
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight = 0.0f;

    // For a screen (or camera) of this many pixels. Never below 1e-4.
    float ComputeScale(float width, float height) const;
};

} // namespace engine::ui
