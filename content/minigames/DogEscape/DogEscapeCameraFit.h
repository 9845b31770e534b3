#pragma once
// Widens the run camera's field of view on narrow phones so the whole
// track's width stays in view, and keeps the authored one on wide screens.
#include "engine/core/Component.h"

namespace heist::content::dogescape {

class DogEscapeCameraFit : public engine::Component {
public:
    float VerticalFieldOfView = 55.0f;
    // Half the horizontal angle the track's width needs, in degrees.
    float HalfHorizontalDegrees = 19.0f;

    static float FieldOfViewFor(float aspect, float verticalDegrees, float halfHorizontalDegrees);
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace heist::content::dogescape
