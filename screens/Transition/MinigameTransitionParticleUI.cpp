/*
 * Adds emission time and longest particle life, say 2 + 1.5 = 3.5 seconds; without a particle
 * system it gives 0.
 */
#include "screens/Transition/MinigameTransitionParticleUI.h"

namespace UI::Transition {

float MinigameTransitionParticleUI::MaxParticleLifeTime() const {
    const engine::ParticleSystem* ps = _particleSystem.Get();
    if (!ps) return 0.0f;
    return ps->Main.Duration + ps->Main.StartLifetime.ConstantMax;
}

} // namespace UI::Transition
