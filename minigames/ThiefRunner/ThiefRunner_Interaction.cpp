/*
 * Turns the sensor's trigger contacts into calls on the coin, the thief or an officer. Init must
 * have supplied the thief first; until then contacts are ignored.
 */
#include "minigames/ThiefRunner/ThiefRunner_Interaction.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_PoliceController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

ThiefRunner_Interaction::~ThiefRunner_Interaction() = default;

void ThiefRunner_Interaction::Init(ThiefRunner_Gameplay* gamePlay, ThiefRunner_ThiefController* thief) {
    _gamePlay = gamePlay;
    _thief = thief;
}

void ThiefRunner_Interaction::OnTriggerEnter(engine::Collider* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    auto* thief = _thief.Get();
    if (!go || !thief) return;
    switch (go->Layer()) {
    case CollectibleLayer:
        // The component is searched for up the hierarchy, so the collider may sit on a child of
        // the coin; officers are found the same way.
        if (auto* coin = go->GetComponentInParent<ThiefRunner_Collectibles>()) coin->Collect();
        return;
    case FinishLayer:
        thief->Win();
        return;
    case PoliceZoneLayer:
        if (auto* police = go->GetComponentInParent<ThiefRunner_PoliceController>()) {
            // The officer chases the object that shifts sideways, or this sensor if there is none.
            // He later looks for the thief's controller upwards from that transform, so it must
            // lie within the thief's hierarchy.
            auto* movement = thief->_movement.Get();
            police->TriggerChasing(movement ? movement->_movingObject.Get() : GetTransform());
        }
        return;
    default:
        return;
    }
}
