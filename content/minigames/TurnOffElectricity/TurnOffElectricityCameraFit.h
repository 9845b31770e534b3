#pragma once
// Widens the camera's field of view on narrow screens so the tablet fits
// across with a margin, and keeps enough height for the HUD above it and the
// banner below at wide ones.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace heist::content::turnoffelectricity {

class TurnOffElectricityCameraFit : public engine::Component {
public:
    // Tangents of the half angles the tablet needs at its distance.
    float HalfWidthTangent = 0.29f;
    float HalfHeightTangent = 0.5f;

    static float FieldOfViewFor(float aspect, float halfWidthTangent, float halfHeightTangent);
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

} // namespace heist::content::turnoffelectricity
