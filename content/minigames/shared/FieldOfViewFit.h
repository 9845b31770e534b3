#pragma once
// Keeps a perspective scene's width in view on every phone shape: the
// vertical field of view follows the screen's aspect so that the horizontal
// one stays HorizontalFieldOfView, within the limits a perspective still
// reads at. The lower limit also keeps the top and bottom of a scene in view
// on wide screens, which then see more at the sides.
#include "engine/core/Component.h"

namespace heist::content::art {

class FieldOfViewFit : public engine::Component {
public:
    float HorizontalFieldOfView = 50.0f;
    float MinVerticalFieldOfView = 50.0f;
    float MaxVerticalFieldOfView = 100.0f;

    float VerticalFieldOfViewFor(float aspect) const;
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    float _fittedAspect = -1.0f;
};

} // namespace heist::content::art
