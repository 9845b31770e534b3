/*
 * Drives one room's set pieces. Initialize prepares the door tag and the officers, and SetThief
 * picks the thief and movement pair that Busted and UnlockDoor act on later; until it has run,
 * those two skip the thief but still cancel the officers. An unset door, key or officer is skipped
 * as well.
 */
#include "minigames/StealthMaster/StealthLevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"
#include "minigames/StealthMaster/StealthPlayerThiefBehaviour.h"
#include "minigames/StealthMaster/StealthPoliceBehaviour.h"

#include <algorithm>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

using engine::Ref;

StealthPlayerThiefBehaviour* StealthLevelManager::Thief() const {
    return _thiefBehaviour.Get();
}

StealthPlayerBehaviour* StealthLevelManager::ThiefMovement() const {
    return _thiefMovementController.Get();
}

void StealthLevelManager::Initialize() {
    if (auto* door = _lockGroup.Get()) door->GetGameObject()->Tag = StealthPlayerThiefBehaviour::DoorTag;
    for (auto& police : _polices)
        if (auto* p = police.Get()) p->Initialize();
}

// Can be called again to change skin: the active thief is disposed and hidden before the next is
// chosen, so two do not play together.
void StealthLevelManager::SetThief() {
    if (auto* current = _thiefMovementController.Get();
        current && current->GetGameObject()->ActiveInHierarchy()) {
        current->Dispose();
        current->GetGameObject()->SetActive(false);
    }
    // A skin needs an entry in both lists at the same index, so the shorter list sets the limit:
    // with three thieves and two movements, item 2 is refused.
    size_t count = std::min(_thiefBehaviours.size(), _thiefMovementControllers.size());
    if (count == 0) {
        engine::Log::Error(NoThievesError, GetGameObject()->Name);
        return;
    }
    int item = 0;
    if (auto* items = GameManager::RewardedObjectManager())
        item = items->GetSelectedItem(Managers::MiniGameTypes::WobbleThief);
    // A negative, too large or unset item falls back to item 0, which may itself be unset, hence
    // the second check below. The range tests come first because they guard the indexing.
    if (item < 0 || size_t(item) >= count || !_thiefBehaviours[size_t(item)].Get() ||
        !_thiefMovementControllers[size_t(item)].Get()) {
        engine::Log::Error(NoThiefError, GetGameObject()->Name, item, _thiefBehaviours.size(),
                           _thiefMovementControllers.size());
        item = 0;
    }
    _thiefBehaviour = _thiefBehaviours[size_t(item)];
    _thiefMovementController = _thiefMovementControllers[size_t(item)];
    auto* thief = _thiefBehaviour.Get();
    auto* movement = _thiefMovementController.Get();
    if (!thief || !movement) {
        engine::Log::Error(NoThievesError, GetGameObject()->Name);
        return;
    }
    thief->Initialize();
    movement->Initialize();
    // Activated last, when both halves have been initialized.
    movement->GetGameObject()->SetActive(true);
}

void StealthLevelManager::TakeKey() {
    auto* key = _keyCollider.Get();
    if (!key) return;
    // Off at once, so the key cannot be touched again while it shrinks.
    key->SetEnabled(false);
    engine::GameObject* keyObject = key->GetGameObject();
    // A running clip that animates the scale would overwrite the tween.
    if (auto* animator = keyObject->GetComponent<engine::Animator>()) animator->SetEnabled(false);
    Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
    Ref<engine::GameObject> held(keyObject);
    auto shrink = engine::Tween::Scale(Ref<engine::Transform>(keyObject->GetTransform()),
                                       engine::Vector3::Zero(), KeyShrinkSeconds);
    if (curve.Length() > 0) shrink.SetEase(curve);
    shrink.SetOnComplete([held] {
        if (auto* k = held.Get()) k->SetActive(false);
    });
}

void StealthLevelManager::CancelPolices() {
    for (auto& police : _polices)
        if (auto* p = police.Get()) p->CancelPolice();
}

void StealthLevelManager::Busted() {
    if (auto* movement = _thiefMovementController.Get()) {
        // Busted is outside IsBustable, so a cone has nothing left to catch while the steps below
        // run.
        movement->SetMode(PlayerMode::Busted);
        movement->inputDisabled = true;
    }
    CancelPolices();
    if (auto* thief = _thiefBehaviour.Get()) thief->PlayerBusted();
    if (auto* movement = _thiefMovementController.Get()) movement->PlayBustedSequence();
}

// Unset exit points are passed on as null; only the movement itself is checked here.
void StealthLevelManager::UnlockDoor() {
    if (auto* movement = _thiefMovementController.Get())
        movement->PlayCompletedSequence(_exitPointStart.Get(), _exitPointEnd.Get());
    CancelPolices();
    if (auto* animator = _environmentAnimator.Get()) animator->SetTrigger(Completed);
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
