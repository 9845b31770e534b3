#pragma once
// The burst of bank notes a theft pays out with: a world-space particle
// system that emits only when asked (Emit), flat quads in one colour.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace heist::content::art {

struct MoneyBurstStyle {
    engine::Color Color;
    float MinSpeed = 1.5f, MaxSpeed = 3.0f;
    float MinSize = 0.15f, MaxSize = 0.25f;
};

engine::ParticleSystem* BuildMoneyBurst(engine::GameObject* parent, const engine::Vector3& at,
                                        const MoneyBurstStyle& style);

} // namespace heist::content::art
