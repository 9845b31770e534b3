/*
 * Sets up a particle system that stays silent until its owner asks it to emit.
 */
#include "content/minigames/shared/MoneyBurst.h"

#include "content/minigames/shared/PrimitiveArt.h"

namespace heist::content::art {

engine::ParticleSystem* BuildMoneyBurst(engine::GameObject* parent, const engine::Vector3& at,
                                        const MoneyBurstStyle& style) {
    engine::GameObject* money = Node("Money", parent, at);
    auto* ps = money->AddComponent<engine::ParticleSystem>();
    ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.6f, 0.9f);
    ps->Main.StartSpeed = engine::ParticleMinMaxCurve(style.MinSpeed, style.MaxSpeed);
    ps->Main.StartSize = engine::ParticleMinMaxCurve(style.MinSize, style.MaxSize);
    ps->Main.StartColor = style.Color;
    ps->Main.MaxParticles = 60;
    // Notes already in flight stay on their own path when the parent, such as the moving scanner,
    // goes elsewhere.
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // Nothing comes out by itself; MaxParticles caps the live notes at 60 however often bursts
    // follow.
    ps->Emission.RateOverTime = 0.0f;
    ps->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.3f;
    ps->CastShadows = false;
    return ps;
}

} // namespace heist::content::art
