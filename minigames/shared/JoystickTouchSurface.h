#pragma once
// The surface a ratio joystick takes the finger on: a UI raycast target that
// draws nothing, stretched over the canvas, so the whole screen steers
// without a full-screen transparent quad blended every frame.
#include "engine/ui/Graphic.h"

class JoystickTouchSurface : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};
