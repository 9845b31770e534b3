#pragma once
// The particle transition: its particle system starts when the transition's
// object becomes active and stops when it is deactivated. One showing lasts
// until the last particle emitted at the end of the emission has died.
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "screens/Transition/TransitionParticleUI.h"

namespace UI::Transition {

class MinigameTransitionParticleUI : public TransitionParticleUI {
public:
    // The system's duration plus the upper bound of its start lifetime.
    float MaxParticleLifeTime() const override;

    // Scene data.
    engine::Ref<engine::ParticleSystem> _particleSystem;
};

} // namespace UI::Transition
