#pragma once
// Widens the camera's field of view on narrow screens so the scene fits
// across with a margin, and keeps enough height for the HUD above it and
// the banner below at wide ones.
#include "engine/core/Component.h"

namespace heist::content::diamonddetector {

class DiamondDetectorCameraFit : public engine::Component {
public:
    // Tangents of the half angles the scene needs at its distance.
    float HalfWidthTangent = 0.42f;
    float HalfHeightTangent = 0.62f;

    static float FieldOfViewFor(float aspect, float halfWidthTangent, float halfHeightTangent);
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace heist::content::diamonddetector
