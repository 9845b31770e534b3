#pragma once
// A UI raycast target that draws nothing: the whole screen takes the finger
// without a full-screen transparent quad to blend every frame.
#include "engine/ui/Graphic.h"

namespace heist::content::art {

class TouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

} // namespace heist::content::art
