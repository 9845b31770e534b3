#pragma once
// A UI raycast target that draws nothing: a tap anywhere on the screen jumps.
#include "engine/ui/Graphic.h"

namespace heist::content::dogescape {

class DogEscapeTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

} // namespace heist::content::dogescape
