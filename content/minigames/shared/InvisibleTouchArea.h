#pragma once
// A UI raycast target that draws nothing: a press anywhere on the screen
// reaches the input relay beside it.
#include "engine/ui/Graphic.h"

namespace heist::content::art {

class InvisibleTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

} // namespace heist::content::art
