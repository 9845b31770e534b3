#pragma once
// A UI raycast target that draws nothing: the whole screen takes the
// steering finger without a full-screen quad to blend every frame.
#include "engine/ui/Graphic.h"

namespace heist::content::getaway {

class GetawayTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

} // namespace heist::content::getaway
