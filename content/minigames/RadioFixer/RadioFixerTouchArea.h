#pragma once
// A UI raycast target that draws nothing: a drag anywhere on the screen
// turns the knob.
#include "engine/ui/Graphic.h"

namespace heist::content::spectrumfixer {

class SpectrumFixerTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

} // namespace heist::content::spectrumfixer
