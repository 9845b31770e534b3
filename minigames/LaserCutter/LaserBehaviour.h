#pragma once
// One laser device: a model that turns to its aim, a beam from its nozzle to
// the aim, and sparks at the aim while the beam is on.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

class LaserBehaviour : public engine::Component {
public:
    engine::Ref<engine::Transform> _laserModelParent;
    engine::Ref<engine::Transform> _laserRendererStartPoint;
    engine::Ref<engine::ParticleSystem> _laserParticle;
    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<engine::Transform> _lastTouchPoint;
    // Raised every frame; the controller hooks LaserUpdate here while the laser runs.
    engine::Event<> OnUpdate;

    void Update() override { OnUpdate.Raise(); }

    void ActivateUpdates();
    void DeactivateUpdates();
    bool UpdatesActive() const { return _updating; }
    // Beam and sparks together.
    void ShowBeam(bool shown);
    bool BeamShown() const;
    void ShowModel(bool shown);
    void LaserUpdate();

private:
    bool _updating = false;
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
