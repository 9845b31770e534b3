#pragma once
// Shapes the flight path: three control points, the start at the hand, a
// bend and the end. While the tracer is on, each frame the end goes to the
// aim point and the bend above it (0.5 higher, keeping its own depth), so
// the drawn path always leads to the crosshair.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/extras/Spline.h"
#include "engine/extras/SplineFollower.h"
#include "engine/math/Vector3.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

class SplineController : public engine::Component {
public:
    static constexpr float BendRise = 0.5f;

    void Tracer_Enabled();
    void Tracer_Disabled();
    bool TracerOn() const { return _tracerOn; }

    void Update() override;

    // ---- Scene data ----
    engine::Ref<engine::SplineFollower> follower;
    engine::Ref<engine::Transform> _lookTarget;
    engine::Ref<engine::Transform> _point1;
    engine::Ref<engine::Transform> _point2;
    engine::Ref<engine::Transform> _point3;

    engine::Event<> OnUpdate;

private:
    void Trace();
    engine::Vector3 _point2NewPos;
    bool _tracerOn = false;
};

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
