/*
 * Drives one level from the choice of thief to its reported end, mostly by joining events of the
 * thief and his camera rig. SetThief has to come before SetThiefLateCall, which does the wiring,
 * and BeginShowingVaultSession follows. From there control comes back through events: the rig's
 * start leads to ThiefRunStart and the tap prompt, and passes, a catch or the vault lead to the
 * other handlers. Handlers detach themselves when they fire, so each reports once per wiring.
 */
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefTapInputListener.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

using engine::Ref;
using engine::Vector3;

void DodgeThiefLevelManager::Initialize(DodgeThiefTapInputListener* listener) {
    _tapInputListener = listener;
}

ThiefBodyController* DodgeThiefLevelManager::Thief() const {
    return _thiefBodyController.Get();
}

void DodgeThiefLevelManager::SetThief() {
    auto kind = LevelType == LevelType::Vertical ? Managers::MiniGameTypes::VerticalDodgeThief
                                                 : Managers::MiniGameTypes::DodgeThief;
    int item = 0;
    if (auto* items = GameManager::RewardedObjectManager()) item = items->GetSelectedItem(kind);
    if (_thiefBodyControllers.empty()) {
        engine::Log::Error("DodgeThiefLevelManager: the level has no thief");
        _thiefBodyController = nullptr;
        return;
    }
    // Covers a negative index, one past the end and an empty slot: with two thieves, item 2 falls
    // back to 0. Slot 0 itself is not tested, so users of the chosen thief still check for null.
    if (item < 0 || size_t(item) >= _thiefBodyControllers.size() || !_thiefBodyControllers[size_t(item)]) {
        engine::Log::Error("DodgeThiefLevelManager: item {0} has no thief in this level; thief 0 plays",
                           item);
        item = 0;
    }
    _thiefBodyController = _thiefBodyControllers[size_t(item)];
}

void DodgeThiefLevelManager::SetThiefLateCall() {
    auto* thief = _thiefBodyController.Get();
    if (!thief) {
        engine::Log::Error("DodgeThiefLevelManager: no thief to set up");
        return;
    }
    auto* listener = _tapInputListener.Get();
    if (listener) listener->GetGameObject()->SetActive(true);
    thief->Initialize(listener, LevelType);
    auto* rig = thief->CameraBehaviour.Get();
    if (rig) rig->Initialize(thief);

    if (rig) rig->OnFinish.Attach(this, &DodgeThiefLevelManager::LevelFinished);
    thief->OnCaught.Attach(this, &DodgeThiefLevelManager::ShowRewarded);
    // The rig counts the thief's passes through this link, and its OnFinish then brings the last
    // one back to LevelFinished.
    if (rig) thief->OnPassed.Attach(rig, &DodgeThiefCameraBehaviour::ObstaclePassed);
    thief->OnVaultOpen.Attach(this, &DodgeThiefLevelManager::OpenVault);
    if (rig) rig->OnStartGame.Attach(this, &DodgeThiefLevelManager::ThiefRunStart);

    // Shown only after the wiring, so whatever he raises on becoming active already has its
    // handlers.
    thief->GetGameObject()->SetActive(true);
    // A rig beside the thief (vertical levels) is shown with him.
    if (rig) rig->GetGameObject()->SetActive(true);

    if (LevelType == LevelType::Vertical) {
        SetCharIdle();
        if (auto* rope = _ropeParticleAttachment.Get())
            rope->SetAttachmentTarget(_ropeAttachmentIndex, thief->RopeAttach);
    }
}

void DodgeThiefLevelManager::SetCharIdle() {
    auto* thief = _thiefBodyController.Get();
    if (auto* a = thief ? thief->GetComponent<engine::Animator>() : nullptr) a->SetTrigger(IdleTrigger);
}

void DodgeThiefLevelManager::BeginShowingVaultSession() {
    auto* thief = _thiefBodyController.Get();
    auto* rig = thief ? thief->CameraBehaviour.Get() : nullptr;
    auto* animator = rig ? rig->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        engine::Log::Error("DodgeThiefLevelManager: the camera rig has no animator; the run cannot start");
        return;
    }
    // Control returns through the animation's StartGame event, which the rig forwards to
    // ThiefRunStart.
    animator->SetTrigger(ShowVaultTrigger);
}

// Reached at once in horizontal levels, but only after the move in vertical ones, so the prompt
// does not appear while the thief is still being placed.
void DodgeThiefLevelManager::ListenForTheTap() {
    auto* thief = _thiefBodyController.Get();
    if (!thief) return;
    if (auto* listener = _tapInputListener.Get()) listener->GetGameObject()->SetActive(true);
    thief->RegisterInputManager();
    if (auto* prompt = thief->TapText.Get()) prompt->GetGameObject()->SetActive(true);
}

void DodgeThiefLevelManager::ThiefRunStart() {
    auto* thief = _thiefBodyController.Get();
    if (!thief) return;
    // Detached first, so a StartGame event raised again cannot start the run twice.
    if (auto* rig = thief->CameraBehaviour.Get())
        rig->OnStartGame.Detach(this, &DodgeThiefLevelManager::ThiefRunStart);
    if (LevelType == LevelType::Horizontal) {
        ListenForTheTap();
        return;
    }
    if (auto* a = thief->Animator.Get()) a->SetTrigger(StartTrigger);
    if (auto* window = _glassWindow.Get()) {
        // The x and y angles are read back and kept; only z turns, to -90 degrees.
        Vector3 e = window->LocalEulerAngles();
        engine::Tween::RotateLocal(Ref<engine::Transform>(window), Vector3(e.x, e.y, WindowOpenDegrees),
                                   WindowOpenSeconds);
    }
    // In a vertical level _transform1 is the place on the rope. Without it the thief moves to
    // where he already stands, and the tween still ends in the tap prompt after 0.5 s.
    Vector3 to = _transform1 ? _transform1->Position() : thief->GetTransform()->Position();
    Ref<DodgeThiefLevelManager> self(this);
    engine::Tween::Move(Ref<engine::Transform>(thief->GetTransform()), to, PlaceOnRopeSeconds)
        .SetOnComplete([self] {
            if (auto* me = self.Get()) me->ListenForTheTap();
        });
}

void DodgeThiefLevelManager::OpenVault() {
    auto* thief = _thiefBodyController.Get();
    if (thief) thief->OnVaultOpen.Detach(this, &DodgeThiefLevelManager::OpenVault);
    // _transform1 is the vault door only in horizontal levels; turning it here in a vertical one
    // would rotate the rope position instead.
    if (LevelType == LevelType::Vertical) return;
    auto* door = _transform1.Get();
    if (!door) return;
    Vector3 e = door->LocalEulerAngles();
    // Copied so that the callback holds its own reference and does not need this manager to be
    // alive.
    Ref<engine::Transform> handle = _transform2;
    engine::Tween::RotateLocal(Ref<engine::Transform>(door), Vector3(e.x, e.y, VaultDoorDegrees),
                               VaultLeafSeconds)
        .SetOnComplete([handle] {
            auto* h = handle.Get();
            // The vibration marks the end of the opening: after 0.2 s for a door alone, after 0.4
            // s when the handle turns as well.
            if (!h) {
                Managers::VibrationManager::Vibrate(HapticPattern::Success);
                return;
            }
            Vector3 he = h->LocalEulerAngles();
            engine::Tween::RotateLocal(handle, Vector3(he.x, VaultHandleDegrees, he.z), VaultLeafSeconds)
                .SetOnComplete([] { Managers::VibrationManager::Vibrate(HapticPattern::Success); });
        });
}

void DodgeThiefLevelManager::LevelFinished() {
    auto* thief = _thiefBodyController.Get();
    auto* rig = thief ? thief->CameraBehaviour.Get() : nullptr;
    if (rig) rig->OnFinish.Detach(this, &DodgeThiefLevelManager::LevelFinished);
    // This runs from inside ObstaclePassed; unhooking the rig here keeps later passes from raising
    // OnFinish again.
    if (thief && rig) thief->OnPassed.Detach(rig, &DodgeThiefCameraBehaviour::ObstaclePassed);
    OnSuccess.Raise();
}

// Detaches before reporting, so a second catch is not passed on unless SetThiefLateCall wires the
// thief again.
void DodgeThiefLevelManager::ShowRewarded() {
    if (auto* thief = _thiefBodyController.Get())
        thief->OnCaught.Detach(this, &DodgeThiefLevelManager::ShowRewarded);
    OnDeath.Raise();
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
