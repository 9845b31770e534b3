#pragma once
// The slab's 2D triggers: the cup, the camera steps and the hazard.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ContactHandlers2D.h"

#include <vector>

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

class Ball;

// The ball behind a collider, if any.
Ball* BallOf(engine::Collider2D* collider);

// A collected ball here has reached the cup.
class FinishTrigger : public engine::Component, public engine::ITriggerHandler2D {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// A collected ball here lowers the camera's target to this height.
class CameraMoveTrigger : public engine::Component, public engine::ITriggerHandler2D {
public:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// Every ball here is lost; a collected one sets off one of the effects.
class ParticleTrigger : public engine::Component, public engine::ITriggerHandler2D {
public:
    std::vector<engine::Ref<engine::GameObject>> _destroyParticles;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
