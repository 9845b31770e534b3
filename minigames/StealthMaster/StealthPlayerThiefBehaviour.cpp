/*
 * Sorts the thief's trigger contacts into key, door, officer and coin, and animates the key on his
 * back. Taking the key sets the flag that the door later tests, and the win goes to the running
 * manager, which owns the outcome. The officer branch reads the mode from the movement component,
 * so it depends on what the joystick last did.
 */
#include "minigames/StealthMaster/StealthPlayerThiefBehaviour.h"

#include "engine/physics3d/Collider.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/StealthMaster/StealthCoinBehaviour.h"
#include "minigames/StealthMaster/StealthLevelManager.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"
#include "minigames/StealthMaster/StealthPoliceBehaviour.h"

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

using engine::Ref;
using engine::Tween;
using engine::Vector3;

void StealthPlayerThiefBehaviour::Awake() {
    // Remembered before the key is animated: both key tweens pass through scale zero, so a later
    // reading could give zero as the size to grow to.
    if (auto* key = _backKey.Get()) _backKeyScale = key->GetTransform()->LocalScale();
}

void StealthPlayerThiefBehaviour::Initialize() {
    _haveKey = false;
}

void StealthPlayerThiefBehaviour::PlayerTakeKey() {
    Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
    if (auto* key = _backKey.Get()) {
        Ref<engine::Transform> t(key->GetTransform());
        t->SetLocalScale(Vector3::Zero());
        key->SetActive(true);
        auto grow = Tween::Scale(t, _backKeyScale, BackKeySeconds);
        // With an empty curve the tween keeps its default ease.
        if (_curve.Length() > 0) grow.SetEase(_curve);
    }
    _haveKey = true;
}

void StealthPlayerThiefBehaviour::RemoveBackKey() {
    auto* key = _backKey.Get();
    if (!key) return;
    Ref<engine::GameObject> keyObject(key);
    Tween::Scale(Ref<engine::Transform>(key->GetTransform()), Vector3::Zero(), BackKeySeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetOnComplete([keyObject] {
            if (auto* k = keyObject.Get()) k->SetActive(false);
        });
}

void StealthPlayerThiefBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->GetGameObject();
    auto* game = StealthMasterMiniGameManager::Instance();
    auto* movement = _movement.Get();
    if (go->Layer() == KeyLayer) {
        if (game && game->currentLevel.Get()) game->currentLevel->TakeKey();
        PlayerTakeKey();
        return;
    }
    if (go->CompareTag(DoorTag)) {
        // completed, set below, blocks a second win; a door touched without the key falls through
        // to the checks after this block.
        if (_haveKey && !busted && !completed) {
            go->SetLayer(0);
            if (game) game->PlayerWin();
            completed = true;
            RemoveBackKey();
            return;
        }
    }
    // Only the statue sends an officer back. Being caught is decided elsewhere, in the officer's
    // own trigger handler.
    if (go->Layer() == PoliceLayer && movement && movement->Mode() == PlayerMode::Stone) {
        if (auto* police = go->GetComponentInParent<StealthPoliceBehaviour>()) police->HitSomewhere();
        return;
    }
    if (auto* coin = go->GetComponentInParent<StealthCoinBehaviour>()) {
        Managers::VibrationManager::Vibrate(HapticPattern::MediumImpact);
        coin->Collect();
    }
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
