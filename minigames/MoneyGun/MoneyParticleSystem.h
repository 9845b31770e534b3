#pragma once
// On the banknote spray: every note that struck an object carrying an
// UpgradableObject in the last step is one hit on it (the engine sends the
// spray one message per object a step, with that step's hits listed).
#include "engine/core/Component.h"
#include "engine/render/ParticleCollisionHandler.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

class MoneyParticleSystem : public engine::Component, public engine::ParticleCollisionHandler {
public:
    void OnParticleCollision(engine::GameObject* other) override;

private:
    std::vector<engine::ParticleCollisionEvent> _events;
};

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
