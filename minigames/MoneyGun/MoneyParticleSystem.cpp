#include "minigames/MoneyGun/MoneyParticleSystem.h"

#include "engine/core/GameObject.h"
#include "minigames/MoneyGun/UpgradableObject.h"

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

void MoneyParticleSystem::OnParticleCollision(engine::GameObject* other) {
    auto* system = GetComponent<engine::ParticleSystem>();
    if (!system || !other) return;
    engine::Ref<UpgradableObject> target(other->GetComponent<UpgradableObject>());
    if (!target) return;
    _events.clear();
    int hits = system->GetCollisionEvents(other, _events);
    // A hit may buy the object and end the showroom: look again before each.
    for (int i = 0; i < hits; ++i)
        if (auto* t = target.Get()) t->Hit();
}

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
