#pragma once
// Keeps the crosshair's ring in front of whatever stands at the aim point:
// each frame it sits `Pull` units from its parent toward the camera, on the
// camera's line of sight, facing the camera, so it covers the very spot
// the match flies to.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace heist::content::matchandflick {

class CrosshairFacing : public engine::Component {
public:
    float Pull = 1.0f;
    engine::Ref<engine::Camera> View;
    void LateUpdate() override;
};

} // namespace heist::content::matchandflick
