/*
 * Turns a trigger contact into a catch: the loot is claimed, hung under the magnet area, eased to
 * its place and then left bobbing.
 */
#include "minigames/DroneRobbery/DroneMagnet.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics3d/Collider.h"
#include "engine/tween/Tween.h"
#include "minigames/DroneRobbery/AttractableObject.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

void DroneMagnet::OnTriggerEnter(engine::Collider* other) {
    auto* loot = other ? other->GetComponent<AttractableObject>() : nullptr;
    auto* area = _magnetArea.Get();
    // OnAttract comes last because it changes the loot. Asked before the area is checked, it could
    // mark loot as caught that is then not carried.
    if (!loot || !area || !loot->OnAttract()) return;
    auto* t = loot->GetTransform();
    t->SetParent(area, true);
    // The random offset spreads the loot out instead of stacking it at one point.
    engine::Vector3 spot = area->LocalPosition() + engine::Random::InsideUnitSphere() * ScatterRadius;
    engine::Ref<AttractableObject> ref(loot);
    engine::Tween::MoveLocal(t, spot, PullSeconds).SetEase(engine::Ease::OutCubic).SetOnComplete([ref] {
        if (auto* l = ref.Get()) l->Idle();
    });
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
