/*
 * Runs a vault level as a chain in which the end of one step starts the next: walk, dial, handle,
 * door, OnFinish. A missing thief, handle or door is skipped and the chain goes on, but without a
 * dial it stops there. The callbacks hold a Ref to the manager and do nothing once it has gone.
 */
#include "minigames/VaultLockPick/VaultLockLevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "minigames/VaultLockPick/TurnableVaultLockBehaviour.h"
#include "minigames/VaultLockPick/VaultLockPickInputManager.h"

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

using engine::Ref;

void VaultLockLevelManager::Initialize() {
    Ref<VaultLockLevelManager> self(this);
    auto begin = [self] {
        auto* me = self.Get();
        if (!me) return;
        auto* dial = me->_turnableVaultLockBehaviour.Get();
        if (!dial) return;
        dial->Initialize(me->InputManager.Get());
        // Attaching after Initialize is early enough, since the dial raises OnUnlocked only from a
        // delayed call.
        dial->OnUnlocked.Attach(me, &VaultLockLevelManager::OpenVault);
    };
    if (auto* thief = _thiefParent.Get())
        engine::Tween::MoveLocalX(Ref<engine::Transform>(thief), ThiefWalkX, ThiefWalkSeconds)
            .AddOnComplete(begin);
    else
        begin();
}

void VaultLockLevelManager::OpenVault() {
    if (_opening) return;
    _opening = true;
    if (auto* dial = _turnableVaultLockBehaviour.Get())
        dial->OnUnlocked.Detach(this, &VaultLockLevelManager::OpenVault);
    Ref<VaultLockLevelManager> self(this);
    // This timer runs beside the handle and the door. With both present, the plane goes about 0.2
    // s into the door's swing, and OnFinish follows about 1.3 s after the unlock.
    engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), PlaneHideSeconds, [self] {
        auto* me = self.Get();
        if (auto* plane = me ? me->_plane.Get() : nullptr) plane->SetActive(false);
    });
    auto swingDoor = [self] {
        auto* me = self.Get();
        if (!me) return;
        auto* door = me->_vaultDoor.Get();
        auto* open = me->_vaultDoorOpenTransform.Get();
        // The level still has to finish without a door or an open pose, because the minigame
        // manager waits for OnFinish.
        if (!door || !open) {
            me->OnFinish.Raise();
            return;
        }
        engine::Tween::RotateLocal(Ref<engine::Transform>(door), open->LocalEulerAngles(), DoorSeconds)
            .AddOnComplete([self] {
                if (auto* m = self.Get()) m->OnFinish.Raise();
            });
    };
    auto* handle = _vaultDoorHandle.Get();
    if (!handle) {
        swingDoor();
        return;
    }
    // The handle's target is read from its rotation's x component as if it were degrees: a short twist.
    float to = -handle->LocalRotation().x;
    engine::Tween::RotateX(Ref<engine::Transform>(handle), to, HandleSeconds)
        .SetEase(engine::Ease::InCirc)
        .AddOnComplete(swingDoor);
}

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
