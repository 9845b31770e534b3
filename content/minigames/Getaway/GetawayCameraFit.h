#pragma once
// Keeps the road's width in view on every phone shape: the vertical field
// of view follows the screen's aspect so that the horizontal one stays
// HorizontalFieldOfView (within the limits a perspective still reads at).
#include "engine/core/Component.h"

namespace heist::content::getaway {

class GetawayCameraFit : public engine::Component {
public:
    static constexpr float MinVerticalFieldOfView = 50.0f;
    static constexpr float MaxVerticalFieldOfView = 100.0f;

    float HorizontalFieldOfView = 50.0f;

    static float VerticalFieldOfViewFor(float aspect, float horizontalDegrees);
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    float _fittedAspect = -1.0f;
};

} // namespace heist::content::getaway
