#pragma once
// The root of a vault level: the thief walks up (1 s), then the dial starts;
// when the dial is unlocked the handle turns (0.3 s), the door swings to
// its open pose (1 s) and OnFinish is raised. The plane (the wall's shadow
// the door opens into) goes 0.5 s after the unlock.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

class TurnableVaultLockBehaviour;
class VaultLockPickInputManager;

class VaultLockLevelManager : public engine::Component {
public:
    static constexpr float ThiefWalkX = -2.0f;
    static constexpr float ThiefWalkSeconds = 1.0f;
    static constexpr float PlaneHideSeconds = 0.5f;
    static constexpr float HandleSeconds = 0.3f;
    static constexpr float DoorSeconds = 1.0f;

    void Initialize();
    bool IsOpening() const { return _opening; }

    engine::Event<> OnFinish;

    // ---- Template data ----
    engine::Ref<TurnableVaultLockBehaviour> _turnableVaultLockBehaviour;
    engine::Ref<engine::Transform> _thiefParent;
    engine::Ref<engine::Transform> _vaultDoor;
    engine::Ref<engine::Transform> _vaultDoorHandle;
    engine::Ref<engine::GameObject> _plane;
    engine::Ref<engine::Transform> _vaultDoorOpenTransform;
    // Set by the minigame.
    engine::Ref<VaultLockPickInputManager> InputManager;
    int _currentSpriteIndex = 1;

private:
    void OpenVault();
    bool _opening = false;
};

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
